#pragma once

#include <cstdint>
#include <optional>

#include "core/bitmap32.h"
#include "core/rect.h"
#include "show/gif_animation.h"

namespace show {

// An animated GIF standing on screen: each frame is scaled into the picture's place over the
// item's background, and each is due its own delay after the one before was due, so the time
// spent drawing and painting a frame is not added to its delay. Only the picture's place
// changes from frame to frame, and only it is redrawn.
class GifPlayback {
 public:
  // `gif` outlives the playback; `background` is the whole frame without the picture.
  GifPlayback(GifComposer& gif, Bitmap32 background, const Rect& pictureRect, int64_t nowMs);

  struct Step {
    const Bitmap32* frame = nullptr;   // the whole frame; null when the GIF cannot go on
    Rect changed;                      // the part of it this step redrew
    std::optional<int64_t> nextDueMs;  // when the next step is due; nothing: the frame stays
  };
  // Draws the frame due now (`nowMs` on the same clock as the start).
  Step Tick(int64_t nowMs);

 private:
  GifComposer& gif_;
  Bitmap32 background_;
  Bitmap32 frame_;
  Bitmap32 layer_;  // the scaled GIF screen over the visible part of the picture's place
  Rect rect_;
  int index_ = 0;     // the frame the next step draws
  int64_t dueMs_;     // when the step that comes next was due
};

}  // namespace show
