#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "show/gif_animation.h"

namespace show {

// A GIF file read from its bytes: the block structure is walked once when it opens (a frame
// costs a few bytes of index, no pixels), and a frame's pixels are decompressed only when asked.
// Every size in the file is checked against its end; a file cut short keeps the frames before
// the cut, and a frame whose pixel data is cut short keeps the rows that arrived.
class GifFile : public GifFrameSource {
 public:
  // Nothing when the bytes are no GIF or hold no frame.
  static std::unique_ptr<GifFile> Open(std::vector<uint8_t> bytes);
  // The same from a file, read into memory: the file may be deleted while the reader lives.
  static std::unique_ptr<GifFile> Read(const std::filesystem::path& file);

  const GifInfo& Info() const override { return info_; }
  std::optional<Bitmap32> DecodeFrame(int index) override;

 private:
  // Where a frame's colours and pixels are in the file.
  struct Layout {
    size_t palette = 0;       // offset of its colour table; 0 = none
    int paletteSize = 0;      // entries in it
    int transparent = -1;     // the transparent index, -1 = none
    bool interlaced = false;
    size_t data = 0;          // offset of the LZW minimum code size, then the data sub-blocks
  };

  GifFile() = default;
  bool Walk();

  std::vector<uint8_t> bytes_;
  GifInfo info_;
  std::vector<Layout> layouts_;
};

// Decompresses GIF LZW data (the sub-blocks' payload, joined) into `out`, one palette index per
// pixel. Returns how many pixels it wrote: fewer than out.size() when the data ends early or is
// damaged. Never writes past `out`.
size_t GifDecompress(int minCodeSize, std::span<const uint8_t> data, std::span<uint8_t> out);

}  // namespace show
