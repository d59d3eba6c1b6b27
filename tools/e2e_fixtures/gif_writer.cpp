/*
 * Encodes an Animation as a GIF89a byte stream. The order is: the header, the logical screen with
 * a global colour table padded to a power of two, an optional looping extension, then a graphic
 * control extension, an image descriptor and image data for each frame, and finally the trailer.
 * Bytes collects the little-endian output. imageData writes each palette index as its own literal
 * code through BitPacker. It inserts clear codes so that the decoder's table never widens the
 * codes, then splits the packed bits into sub-blocks.
 */
#include "gif_writer.h"

#include <algorithm>
#include <fstream>

namespace gif {

namespace {

class Bytes {
 public:
  std::vector<uint8_t> out;
  void u8(int v) { out.push_back(static_cast<uint8_t>(v)); }
  void u16(int v) {
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
  }
  void text(const char* s) {
    while (*s) u8(*s++);
  }
};

// Codes of `width` bits, least significant bit first, packed into bytes.
class BitPacker {
 public:
  // Places code above the bits already held and emits whole bytes from the low end. Fewer than 8
  // bits remain between calls, so a code of up to 24 bits fits in the 32-bit accumulator.
  void put(int code, int width) {
    acc_ |= static_cast<uint32_t>(code) << bits_;
    bits_ += width;
    while (bits_ >= 8) {
      data.push_back(static_cast<uint8_t>(acc_ & 0xFF));
      acc_ >>= 8;
      bits_ -= 8;
    }
  }
  // Writes the last partial byte padded with zero bits, then resets the state.
  void flush() {
    if (bits_ > 0) data.push_back(static_cast<uint8_t>(acc_ & 0xFF));
    acc_ = 0;
    bits_ = 0;
  }
  std::vector<uint8_t> data;

 private:
  uint32_t acc_ = 0;
  int bits_ = 0;
};

// Returns the smallest bits of at least 1 with 2^bits >= colours: 5 colours give 3, and 0 or 1
// colour give 1.
int colourBits(size_t colours) {
  int bits = 1;
  while ((size_t{1} << bits) < colours) ++bits;
  return bits;
}

void imageData(Bytes& b, const std::vector<uint8_t>& indexes, int minCodeSize) {
  // With a minimum code size of 7, clear is 128, end is 129 and every code is 8 bits wide.
  const int clear = 1 << minCodeSize, end = clear + 1, width = minCodeSize + 1;
  // Each literal after the first adds a table entry; a clear well before the table reaches the
  // next code width keeps every code `width` bits wide.
  const int literalsPerClear = clear - 3;
  BitPacker bits;
  // The counter starts at the limit, so the stream opens with a clear code.
  int sinceClear = literalsPerClear;
  for (uint8_t index : indexes) {
    if (sinceClear == literalsPerClear) {
      bits.put(clear, width);
      sinceClear = 0;
    }
    bits.put(index, width);
    ++sinceClear;
  }
  bits.put(end, width);
  bits.flush();
  b.u8(minCodeSize);
  // Each sub-block starts with its length byte of at most 255, and a zero-length block ends the
  // data.
  for (size_t at = 0; at < bits.data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, bits.data.size() - at);
    b.u8(static_cast<int>(n));
    b.out.insert(b.out.end(), bits.data.begin() + at, bits.data.begin() + at + n);
  }
  b.u8(0);
}

}  // namespace

std::vector<uint8_t> Encode(const Animation& a) {
  Bytes b;
  const int bits = colourBits(a.palette.size());
  b.text("GIF89a");
  b.u16(a.width);
  b.u16(a.height);
  // Packed field: the table is present, and both the colour resolution and the table size are bits
  // - 1, so the table holds 1 << bits entries.
  b.u8(0x80 | ((bits - 1) << 4) | (bits - 1));  // global colour table
  b.u8(0);                                       // background colour index
  b.u8(0);                                       // aspect
  for (int i = 0; i < (1 << bits); ++i) {
    const Rgb c = i < static_cast<int>(a.palette.size()) ? a.palette[i] : Rgb{0, 0, 0};
    b.u8(c.r), b.u8(c.g), b.u8(c.b);
  }
  if (a.loop) {
    b.u8(0x21), b.u8(0xFF), b.u8(11);
    b.text("NETSCAPE2.0");
    b.u8(3), b.u8(1), b.u16(0), b.u8(0);  // repeat for ever
  }
  for (const Frame& f : a.frames) {
    b.u8(0x21), b.u8(0xF9), b.u8(4);
    // Disposal goes in bits 2..4. Bit 0 says whether the transparent index byte below applies.
    b.u8((f.disposal & 7) << 2 | (a.transparentIndex ? 1 : 0));
    b.u16(f.delayCs);
    b.u8(a.transparentIndex.value_or(0));
    b.u8(0);
    b.u8(0x2C);
    b.u16(f.left), b.u16(f.top), b.u16(f.width), b.u16(f.height);
    b.u8(0);  // no local colour table, not interlaced
    // The minimum code size is never below 7, and it is 8 when there are 8 colour bits, so clear
    // always lies above every palette index.
    imageData(b, f.indexes, bits < 7 ? 7 : bits);
  }
  b.u8(0x3B);
  return b.out;
}

bool Write(const std::filesystem::path& file, const Animation& animation) {
  const std::vector<uint8_t> bytes = Encode(animation);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace gif
