#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/bitmap32.h"

// The movie's bitmap characters, kept compressed until a frame first shows them.

namespace swf {

// Decodes a compressed picture: JPEG (and the PNG or GIF that newer movies put in the same tag)
// into 0xAARRGGBB pixels with straight alpha. Nothing when the bytes do not decode. The player
// uses the platform's picture reader; native tests use a JPEG library.
using PictureDecoder = std::function<std::optional<Bitmap32>(std::span<const uint8_t>)>;

struct BitmapSource {
  uint16_t tagCode = 0;           // DefineBits, DefineBitsJPEG2/3/4, DefineBitsLossless/2
  std::span<const uint8_t> data;  // the tag's body after the character id
};

// A JPEG stream as one decoder reads it: the markers before the scan walked once, dropping every
// start and end marker between them (the empty start/end pair some writers put first, or the end
// of a tables stream followed by the image's start), the scan and what follows kept. Bytes that
// are not such a stream come back as they were.
std::vector<uint8_t> NormalizeJpeg(std::span<const uint8_t> bytes);

// Decodes one bitmap character. `jpegTables` is the movie's JPEGTables body (for DefineBits);
// `budget` the bytes the pixels may take. Nothing when the data does not decode or does not fit;
// `tooLarge` then tells which.
std::optional<Bitmap32> DecodeBitmap(const BitmapSource& source, std::span<const uint8_t> jpegTables,
                                     const PictureDecoder& decoder, size_t budget, bool& tooLarge);

// Inflates a zlib stream into exactly `size` bytes; nothing when it gives fewer.
std::optional<std::vector<uint8_t>> InflateExactly(std::span<const uint8_t> packed, size_t size);

}  // namespace swf
