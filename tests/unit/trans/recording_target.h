#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "core/bitmap32.h"
#include "core/draw.h"
#include "trans/transition_target.h"

// A transition target for tests: keeps every synchronised copy and draws it into `screen`.
class RecordingTarget : public trans::TransitionTarget {
 public:
  struct Copy {
    int step;
    trans::FrameSource source;
    Rect src;
    Rect dst;
  };

  explicit RecordingTarget(Bitmap32 initial) : screen(std::move(initial)) {}

  void capture(Bitmap32& frame) override {
    copyRect(frame, frame.bounds(), screen, frame.bounds());
  }

  void copy(trans::FrameSource which, const Bitmap32& source, const Rect& src,
            const Rect& dst) override {
    std::lock_guard lock(mutex);
    copies.push_back({currentStep ? currentStep() : 0, which, src, dst});
    copyRect(screen, dst, source, src);
  }

  // Copies whose destination is not empty.
  std::vector<Copy> visibleCopies() const {
    std::vector<Copy> result;
    for (const Copy& c : copies)
      if (!c.dst.isEmpty()) result.push_back(c);
    return result;
  }

  Bitmap32 screen;
  std::vector<Copy> copies;
  std::function<int()> currentStep;
  std::mutex mutex;
};
