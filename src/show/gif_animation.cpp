/*
 * GifComposer replays a GIF's frames onto one persistent logical screen. Create refuses sources
 * with no frames or an empty or oversized screen. Render walks forward from the last drawn frame,
 * calling Dispose on each shown frame before Draw puts the next one on. Draw saves a copy of the
 * screen for a RestorePrevious frame, and the following Dispose consumes that copy.
 */
#include "show/gif_animation.h"

#include "core/draw.h"

namespace show {

// Delays below 20 ms become 100: 0 and 10 give 100, while 20 stays 20.
int GifFrameDelayMs(int delayMs) { return delayMs < 20 ? 100 : delayMs; }

std::unique_ptr<GifComposer> GifComposer::Create(std::unique_ptr<GifFrameSource> source) {
  if (!source) return nullptr;
  const GifInfo& info = source->Info();
  if (info.frames.empty() || info.width <= 0 || info.height <= 0) return nullptr;
  // The multiplication is done in 64 bits so a 65535×65535 screen cannot overflow before the
  // comparison.
  if (int64_t{info.width} * info.height > kMaxGifPixels) return nullptr;
  return std::unique_ptr<GifComposer>(new GifComposer(std::move(source)));
}

GifComposer::GifComposer(std::unique_ptr<GifFrameSource> source)
    : source_(std::move(source)), screen_(info().width, info().height, 0) {}

void GifComposer::Dispose(int index) {
  const GifFrameInfo& frame = info().frames[index];
  switch (frame.disposal) {
    case GifDisposal::RestoreBackground:
      // Filling with 0 makes the frame's area fully transparent, clipped to the screen.
      fillRect(screen_, intersection(frame.rect, screen_.bounds()), 0);
      break;
    case GifDisposal::RestorePrevious:
      if (previous_) screen_ = std::move(*previous_);
      break;
    case GifDisposal::Unspecified:
    case GifDisposal::Keep:
      break;
  }
  previous_.reset();
}

bool GifComposer::Draw(int index) {
  const GifFrameInfo& frame = info().frames[index];
  std::optional<Bitmap32> pixels = source_->DecodeFrame(index);
  if (!pixels) return false;
  // The copy is taken before the frame is drawn, so Dispose can restore the screen as it was
  // without it.
  if (frame.disposal == GifDisposal::RestorePrevious) previous_ = screen_;
  // GIF transparency is all or nothing: a pixel either replaces the screen's or leaves it.
  const Rect area = intersection(Rect{frame.rect.left, frame.rect.top, frame.rect.left + pixels->width(),
                                      frame.rect.top + pixels->height()},
                                 screen_.bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    const uint32_t* from = pixels->row(y - frame.rect.top);
    uint32_t* to = screen_.row(y);
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t p = from[x - frame.rect.left];
      // Any nonzero alpha counts as opaque and is written with alpha forced to 255.
      if (p >> 24) to[x] = p | 0xFF000000u;
    }
  }
  return true;
}

const Bitmap32* GifComposer::Render(int index) {
  if (index < 0 || index >= FrameCount()) return nullptr;
  // Asking for the same or an earlier frame rebuilds from a blank screen, because disposals cannot
  // be undone.
  if (index <= drawn_) {
    screen_.fill(0);
    previous_.reset();
    drawn_ = -1;
  }
  while (drawn_ < index) {
    if (drawn_ >= 0) Dispose(drawn_);
    // On failure drawn_ stays at the last good frame, so a later call retries from there.
    if (!Draw(drawn_ + 1)) return nullptr;
    ++drawn_;
  }
  return &screen_;
}

}  // namespace show
