#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bitmap32.h"

namespace platform {

// The frames of a GIF file through the system's decoder (WIC): the logical screen, the loop
// flag and each frame's place, delay and disposal at once; a frame's pixels only when asked.
// The file is read into memory, so it may be deleted while the reader lives.
class GifReader {
 public:
  struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    int delayMs = 0;   // ten times the file's hundredths
    int disposal = 0;  // the file's disposal method, 0..3 (others as 0)
  };

  // Nothing when the file is no GIF the decoder reads.
  static std::unique_ptr<GifReader> Open(const std::wstring& path);
  ~GifReader();

  int width() const { return width_; }
  int height() const { return height_; }
  bool loop() const { return loop_; }
  const std::vector<Frame>& frames() const { return frames_; }

  // Frame `index` at its own size, ARGB with alpha 0 at its transparent pixels.
  std::optional<Bitmap32> DecodeFrame(int index);

 private:
  struct Com;
  GifReader();

  std::unique_ptr<Com> com_;
  int width_ = 0, height_ = 0;
  bool loop_ = false;
  std::vector<Frame> frames_;
};

}  // namespace platform
