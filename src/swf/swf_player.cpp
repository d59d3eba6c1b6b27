/*
 * Holds a loaded movie together with the playing state of its main timeline. The constructor reads
 * the movie, builds the root timeline state over it and starts that state. Render draws the
 * current frame through a canvas painter, using the stage-to-pixels transform for the target's
 * size.
 */
#include "swf/swf_player.h"

#include <algorithm>

#include "swf/swf_canvas.h"
#include "swf/swf_canvas_painter.h"
#include "swf/swf_render.h"

namespace swf {

MoviePlayer::MoviePlayer(std::span<const uint8_t> file, PictureDecoder decoder, size_t memoryLimit)
    : movie_(Movie::Load(file, std::move(decoder), memoryLimit)),
      root_(std::make_unique<TimelineState>(*movie_, movie_->timeline())) {
  root_->Start();
}

// A header rate of 0 plays at 1 frame a second; 240 plays at 120.
double MoviePlayer::frameRate() const { return std::clamp(movie_->info().frameRate, 1.0, 120.0); }

void MoviePlayer::Render(Bitmap32& target) const {
  Canvas canvas(target);
  CanvasPainter painter(canvas);
  RenderFrame(*movie_, *root_, StageToPixels(movie_->info().stage, target.width(), target.height()), painter);
}

}  // namespace swf
