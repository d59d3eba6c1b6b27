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
    Copy c{currentStep ? currentStep() : 0, which, src, dst};
    if (onCopy) onCopy(c);
    copies.push_back(c);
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
  // Called before each copy is kept and drawn: may raise flags, or throw as a target that is gone.
  std::function<void(const Copy&)> onCopy;
  std::mutex mutex;
};
