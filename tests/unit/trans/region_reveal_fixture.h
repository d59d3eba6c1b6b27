#pragma once

#include <cstdint>
#include <vector>

#include "core/bitmap32.h"
#include "recording_target.h"
#include "trans/effect_context.h"

// Frames whose every pixel says where it came from: the old and new pictures differ at every
// pixel, and a pixel moved to the wrong place matches neither.
inline uint32_t oldPixel(int x, int y) {
  return 0xFF000000u | (uint32_t(y & 0x7FF) << 12) | uint32_t(x & 0xFFF);
}
inline uint32_t newPixel(int x, int y) { return oldPixel(x, y) | 0x800000u; }

inline Bitmap32 patternFrame(int w, int h, uint32_t (*pixel)(int, int)) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.at(x, y) = pixel(x, y);
  return b;
}

// Checks the screen after every copy: only old and new pixels, and no new pixel turning old.
class RevealTarget : public RecordingTarget {
 public:
  RevealTarget(int w, int h)
      : RecordingTarget(patternFrame(w, h, oldPixel)), shown_(size_t(w) * h, false) {}

  void copy(trans::FrameSource which, const Bitmap32& source, const Rect& src,
            const Rect& dst) override {
    RecordingTarget::copy(which, source, src, dst);
    if (which != trans::FrameSource::Work || src != dst) onlyWorkCopies = false;
    int count = 0;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) {
        const uint32_t p = screen.at(x, y);
        const bool isNew = p == newPixel(x, y);
        if (!isNew && p != oldPixel(x, y)) onlyOldAndNew = false;
        auto shown = shown_[size_t(y) * screen.width() + x];
        if (shown && !isNew) neverShrank = false;
        shown = isNew;
        count += isNew;
      }
    revealed.push_back(count);
  }

  int area() const { return screen.width() * screen.height(); }

  std::vector<int> revealed;  // pixels showing the new picture after each copy
  bool onlyOldAndNew = true;
  bool neverShrank = true;
  bool onlyWorkCopies = true;  // every copy shows a part of the work buffer in place

 private:
  std::vector<bool> shown_;
};

using Family = void (*)(trans::EffectContext&, int);

// Runs one region family variant from start to end on a W x H frame with N steps.
inline void runReveal(RevealTarget& target, Family family, int effect, int steps,
                      uint32_t seed = 1) {
  trans::TransitionFlags flags;
  flags.steps = steps;
  const int w = target.screen.width(), h = target.screen.height();
  trans::EffectContext ctx(target, flags, patternFrame(w, h, newPixel), target.screen, 0, seed);
  family(ctx, effect);
}
