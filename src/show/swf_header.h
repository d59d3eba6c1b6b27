#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>

namespace show {

// What the first bytes of a movie file say. The frame-size rectangle, the frame rate and the
// frame count follow the 8 bytes of signature, version and length; in a "CWS" movie they lie in a
// zlib stream, in a "ZWS" movie in an LZMA stream after its packed length and properties.

struct SwfSize {
  int width = 0, height = 0;  // pixels: the rectangle's maxima in twips, divided by 20
};

struct SwfHeader {
  SwfSize size;
  int frameRate256 = 0;  // frames per second in 8.8 fixed point; 0 when the file ends before it
  int frameCount = 0;
};

// A movie file shorter than the uncompressed header's 25 bytes.
class SwfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How many bytes of a file the readers below look at, at most. A zlib stream that does not give
// the header within them is taken as damaged.
inline constexpr size_t kSwfHeadBytes = 4096;

// The header from the first bytes of a movie file. Nothing when it cannot be read: a damaged zlib
// or LZMA stream, or one that unpacks to less than the rectangle. A file without a known
// signature is read as an uncompressed one. Throws SwfError when fewer than 25 bytes are given.
std::optional<SwfHeader> ParseSwfHeader(std::span<const uint8_t> head);

// ReadSwfSize: the movie's frame size in pixels; nothing when the header cannot tell it (see
// ParseSwfHeader) or gives an empty rectangle. Throws SwfError for a file shorter than 25 bytes
// or one that cannot be opened.
std::optional<SwfSize> SwfFrameSize(std::span<const uint8_t> head);
std::optional<SwfSize> ReadSwfSize(const std::filesystem::path& file);

}  // namespace show
