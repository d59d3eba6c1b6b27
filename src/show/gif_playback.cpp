#include "show/gif_playback.h"

#include "core/draw.h"

namespace show {

namespace {

// A GIF screen without a transparent pixel needs no background beneath it. It is the size of
// the GIF, small beside the frame it is scaled to.
bool isOpaque(const Bitmap32& screen) {
  for (int y = 0; y < screen.height(); ++y)
    for (const uint32_t* p = screen.row(y); p != screen.row(y) + screen.width(); ++p)
      if (*p >> 24 != 0xFF) return false;
  return true;
}

}  // namespace

GifPlayback::GifPlayback(GifComposer& gif, Bitmap32 background, const Rect& pictureRect, int64_t nowMs)
    : gif_(gif), background_(std::move(background)), frame_(background_), rect_(pictureRect), dueMs_(nowMs) {}

GifPlayback::Step GifPlayback::Tick(int64_t nowMs) {
  const Bitmap32* screen = gif_.Render(index_);
  if (!screen) return {};  // a frame that cannot be decoded ends the animation on the last one
  const Rect visible = intersection(rect_, frame_.bounds());
  if (visible.isEmpty()) {
    // Nothing of the picture is on screen.
  } else if (isOpaque(*screen)) {
    drawScaled(frame_, rect_, *screen, screen->bounds());  // covers its place whole
  } else {
    layer_.resize(visible.width(), visible.height());
    layer_.fill(0);
    const Rect inLayer{rect_.left - visible.left, rect_.top - visible.top, rect_.right - visible.left,
                       rect_.bottom - visible.top};
    drawScaled(layer_, inLayer, *screen, screen->bounds());
    copyRect(frame_, visible, background_, visible);
    blendOver(frame_, visible.left, visible.top, layer_, 255);
  }
  Step step{&frame_, visible, std::nullopt};
  // Each frame stays for its own delay; without the loop flag the last frame stays for good.
  const int shown = index_;
  const int count = gif_.FrameCount();
  if (++index_ == count && gif_.Loop()) index_ = 0;
  if (index_ == count) return step;
  // A step more than a whole delay late gives its frame the whole delay from now rather than
  // rushing the next ones through to catch up.
  const int delay = gif_.DelayMs(shown);
  dueMs_ = nowMs - dueMs_ > delay ? nowMs + delay : dueMs_ + delay;
  step.nextDueMs = dueMs_;
  return step;
}

}  // namespace show
