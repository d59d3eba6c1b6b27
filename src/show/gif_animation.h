#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/bitmap32.h"
#include "core/rect.h"

namespace show {

// What happens to a frame's area before the next frame is drawn.
enum class GifDisposal : uint8_t {
  Unspecified = 0,        // as Keep
  Keep = 1,               // the frame stays under the next
  RestoreBackground = 2,  // its area becomes transparent
  RestorePrevious = 3,    // the screen returns to what it was before the frame
};

struct GifFrameInfo {
  Rect rect;        // where the frame lies on the logical screen (may reach outside it)
  int delayMs = 0;  // as the file gives it: ten times its hundredths of a second
  GifDisposal disposal = GifDisposal::Unspecified;
};

struct GifInfo {
  int width = 0, height = 0;  // the logical screen
  bool loop = false;          // the file asks to repeat the animation
  std::vector<GifFrameInfo> frames;
};

// The frames of one GIF file, decoded one at a time when asked (the platform's decoder).
class GifFrameSource {
 public:
  virtual ~GifFrameSource() = default;
  virtual const GifInfo& Info() const = 0;
  // Frame `index` at the size of its rectangle, ARGB, alpha 0 at its transparent pixels.
  // Nothing when it cannot be decoded.
  virtual std::optional<Bitmap32> DecodeFrame(int index) = 0;
};

// Logical screens larger than this are refused, like pictures of more pixels.
inline constexpr int64_t kMaxGifPixels = int64_t{16384} * 16384;

// The time a frame stays on screen. Delays below 20 ms (0 and 10 in practice) mean "as fast as
// the viewer goes" and every common viewer shows them at 100 ms.
int GifFrameDelayMs(int delayMs);

// Composes the frames on the logical screen with their disposal. Holds the screen and, only
// while a frame that restores the previous screen is shown, one copy of it: a long GIF costs no
// more memory than a short one.
class GifComposer {
 public:
  // Nothing when the GIF has no frame or a logical screen that is empty or too large.
  static std::unique_ptr<GifComposer> Create(std::unique_ptr<GifFrameSource> source);

  int FrameCount() const { return static_cast<int>(info().frames.size()); }
  bool Loop() const { return info().loop; }
  // How long frame `index` stays on screen.
  int DelayMs(int index) const { return GifFrameDelayMs(info().frames[index].delayMs); }

  // The logical screen as frame `index` leaves it (alpha 0 where nothing is drawn). Frames come
  // in order; asking for an earlier frame starts over from frame 0. Null when a frame cannot be
  // decoded (a truncated file): the animation ends there.
  const Bitmap32* Render(int index);

 private:
  explicit GifComposer(std::unique_ptr<GifFrameSource> source);
  const GifInfo& info() const { return source_->Info(); }
  void Dispose(int index);
  bool Draw(int index);

  std::unique_ptr<GifFrameSource> source_;
  Bitmap32 screen_;
  std::optional<Bitmap32> previous_;  // the screen before the frame shown, when it must return
  int drawn_ = -1;                    // the last frame on the screen
};

}  // namespace show
