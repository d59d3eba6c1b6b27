/*
 * Reads the image orientation value from the first bytes of a JPEG or TIFF file. ExifOrientation
 * picks the path by the JPEG start marker: jpegOrientation walks the segments to the first APP1
 * "Exif" segment and hands its TIFF payload to TiffBlock, while any other input is parsed as TIFF
 * directly. TiffBlock takes the byte order from the header, then scans the first directory for the
 * orientation tag. Each failure path returns 1, and u16 checks every read against the span's end
 * using 64-bit offsets.
 */
#include "core/exif_orientation.h"

#include <cstring>

#include "core/orientation.h"

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;

// Reads one TIFF structure (header, first directory) in the byte order its header names.
class TiffBlock {
 public:
  explicit TiffBlock(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // little_ is mutable and is set here from the header before any u16 or u32 call, so every later
  // read uses the file's byte order.
  int orientation() const {
    if (bytes_.size() < 8) return 1;
    if (bytes_[0] == 'I' && bytes_[1] == 'I')
      little_ = true;
    else if (bytes_[0] == 'M' && bytes_[1] == 'M')
      little_ = false;
    else
      return 1;
    uint32_t magic = 0, dir = 0;
    if (!u16(2, magic) || magic != 42 || !u32(4, dir)) return 1;
    uint32_t count = 0;
    if (!u16(dir, count)) return 1;
    for (uint32_t i = 0; i < count; ++i) {
      // Each entry follows the 2-byte count and is 12 bytes long, so with dir 8, entry 1 starts at
      // 22; 64-bit math keeps a directory offset near 2^32 from wrapping.
      const uint64_t entry = uint64_t{dir} + 2 + uint64_t{i} * 12;
      uint32_t tag = 0, type = 0, n = 0, value = 0;
      if (!u16(entry, tag) || !u16(entry + 2, type) || !u32(entry + 4, n)) return 1;
      if (tag != kOrientationTag) continue;
      // A single SHORT sits in the first two bytes of the 4-byte value field at entry + 8, in
      // either byte order.
      if (type != kShortType || n != 1 || !u16(entry + 8, value)) return 1;
      return orientation::isValid(static_cast<int>(value)) ? static_cast<int>(value) : 1;
    }
    return 1;
  }

 private:
  bool u16(uint64_t at, uint32_t& out) const {
    if (at + 2 > bytes_.size()) return false;
    const uint8_t* p = bytes_.data() + at;
    out = little_ ? (p[0] | p[1] << 8) : (p[0] << 8 | p[1]);
    return true;
  }
  bool u32(uint64_t at, uint32_t& out) const {
    uint32_t a = 0, b = 0;
    if (!u16(at, a) || !u16(at + 2, b)) return false;
    out = little_ ? (a | b << 16) : (a << 16 | b);
    return true;
  }

  std::span<const uint8_t> bytes_;
  mutable bool little_ = true;
};

// The segments of a JPEG up to the start of its picture data; the first APP1 "Exif" segment.
int jpegOrientation(std::span<const uint8_t> bytes) {
  // Starts past the FF D8 start marker that ExifOrientation has already matched.
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return 1;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return 1;  // picture data or end: no EXIF before it
    const size_t length = size_t{bytes[at + 2]} << 8 | bytes[at + 3];
    if (length < 2) return 1;
    const size_t body = at + 4;
    // The length counts its own two bytes, so a segment at 2 with length 16 has its body at 6 and
    // ends at 20.
    const size_t end = at + 2 + length;
    if (marker == 0xE1 && end <= bytes.size() && length >= 8 &&
        std::memcmp(bytes.data() + body, "Exif\0\0", 6) == 0) {
      // Skips the 6-byte "Exif\0\0" header; length >= 8 and end <= size keep the subspan, of
      // length - 8 bytes, inside the input.
      return TiffBlock(bytes.subspan(body + 6, end - body - 6)).orientation();
    }
    at = end;
  }
  return 1;
}

}  // namespace

int ExifOrientation(std::span<const uint8_t> fileStart) {
  if (fileStart.size() >= 4 && fileStart[0] == 0xFF && fileStart[1] == 0xD8) return jpegOrientation(fileStart);
  return TiffBlock(fileStart).orientation();
}
