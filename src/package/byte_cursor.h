#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads little-endian fields from one region of bytes, checking every access against the end of
// the region. Callers validate sizes before they read; a failed check here means that validation
// missed a case. Fuzz builds (SSS_TRAP_ON_BAD_READ) trap on it, because an over-read that stays
// inside the file buffer is invisible to AddressSanitizer; other builds mark the cursor failed and
// return zeros from then on.
class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t size() const { return size_; }
  size_t remaining() const { return size_ - pos_; }
  bool fits(size_t n) const { return n <= remaining(); }

  void seek(size_t pos) {
    if (pos > size_) return fail();
    pos_ = pos;
  }
  void skip(size_t n) {
    if (take(n)) pos_ += n;
  }

  uint8_t u8() {
    if (!take(1)) return 0;
    return data_[pos_++];
  }
  bool flag() { return u8() != 0; }
  uint16_t u16() {
    if (!take(2)) return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }
  uint32_t u32() {
    if (!take(4)) return 0;
    uint32_t v = static_cast<uint32_t>(data_[pos_]) | static_cast<uint32_t>(data_[pos_ + 1]) << 8 |
                 static_cast<uint32_t>(data_[pos_ + 2]) << 16 | static_cast<uint32_t>(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }

  // n raw bytes as a string.
  std::string bytes(size_t n) {
    if (!take(n)) return {};
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
  }

  // A fixed field of `width` bytes: a length byte, then up to width - 1 characters. Bytes behind
  // the length are ignored; a length byte larger than the field is cut to the field.
  std::string shortString(size_t width) {
    if (width == 0 || !take(width)) return {};
    size_t len = data_[pos_];
    if (len > width - 1) len = width - 1;
    std::string s(reinterpret_cast<const char*>(data_ + pos_ + 1), len);
    pos_ += width;
    return s;
  }

  // A fixed field of `width` characters ending at the first NUL or at the end of the field.
  std::string fixedText(size_t width) {
    if (!take(width)) return {};
    size_t len = 0;
    while (len < width && data_[pos_ + len] != 0) ++len;
    std::string s(reinterpret_cast<const char*>(data_ + pos_), len);
    pos_ += width;
    return s;
  }

 private:
  bool take(size_t n) {
    if (ok_ && n <= size_ - pos_) return true;
    fail();
    return false;
  }
  void fail() {
#if defined(SSS_TRAP_ON_BAD_READ) && SSS_TRAP_ON_BAD_READ
    __builtin_trap();
#endif
    ok_ = false;
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};
