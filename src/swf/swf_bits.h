#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace swf {

// Reads the little-endian bytes and the bit fields (highest bit first) of a movie's records from
// one region. Reading past the end marks the reader failed and gives zeros from then on, so a
// truncated record ends in a check of ok(), never in a read outside the region.
class BitReader {
 public:
  explicit BitReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
  std::span<const uint8_t> rest() const { return ok_ ? bytes_.subspan(pos_) : std::span<const uint8_t>{}; }

  // Byte fields start on a byte boundary: the bits left in the current byte are dropped.
  void align() { bitsLeft_ = 0; }

  uint8_t u8() {
    align();
    if (!take(1)) return 0;
    return bytes_[pos_++];
  }
  uint16_t u16() {
    const uint16_t lo = u8();
    return static_cast<uint16_t>(lo | u8() << 8);
  }
  int16_t i16() { return static_cast<int16_t>(u16()); }
  uint32_t u32() {
    const uint32_t lo = u16();
    return lo | static_cast<uint32_t>(u16()) << 16;
  }
  void skip(size_t n) {
    align();
    if (take(n)) pos_ += n;
  }
  std::span<const uint8_t> bytes(size_t n) {
    align();
    if (!take(n)) return {};
    std::span<const uint8_t> out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  // A NUL-ended string (the NUL is read, not kept); a string without its NUL fails the reader.
  std::string cstring() {
    align();
    std::string s;
    while (ok_) {
      const uint8_t c = u8();
      if (!ok_ || c == 0) break;
      s.push_back(static_cast<char>(c));
    }
    return s;
  }

  // An unsigned field of `count` bits (0..32).
  uint32_t ub(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      if (bitsLeft_ == 0) {
        if (!take(1)) return 0;
        current_ = bytes_[pos_++];
        bitsLeft_ = 8;
      }
      --bitsLeft_;
      value = (value << 1) | ((current_ >> bitsLeft_) & 1u);
    }
    return value;
  }
  // A signed field of `count` bits, two's complement.
  int32_t sb(int count) {
    if (count <= 0) return 0;
    const uint32_t value = ub(count);
    if (count < 32 && (value >> (count - 1)) & 1u) return static_cast<int32_t>(value | ~((1u << count) - 1u));
    return static_cast<int32_t>(value);
  }
  // A 16.16 fixed-point field of `count` bits.
  double fb(int count) { return sb(count) / 65536.0; }
  bool flag() { return ub(1) != 0; }

 private:
  bool take(size_t n) {
    if (ok_ && n <= bytes_.size() - pos_) return true;
    ok_ = false;
    return false;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  uint8_t current_ = 0;
  int bitsLeft_ = 0;
  bool ok_ = true;
};

}  // namespace swf
