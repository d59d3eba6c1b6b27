#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "core/rect.h"

// Pixel storage on cache-line boundaries: whole-line vector loads and stores are the fast ones,
// and a row whose width is a multiple of 16 pixels then starts on a line too.
template <typename T>
struct CacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlignment{64};

  CacheLineAllocator() = default;
  template <typename U>
  CacheLineAllocator(const CacheLineAllocator<U>&) {}

  T* allocate(size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
  void deallocate(T* p, size_t) { ::operator delete(p, kAlignment); }
  bool operator==(const CacheLineAllocator&) const = default;
};

// An owning 32-bit ARGB picture (0xAARRGGBB per pixel), top-down, stride = width.
// In memory the pixels are B, G, R, A bytes, which is also the layout of a 32-bit DIB.
class Bitmap32 {
 public:
  Bitmap32() = default;
  Bitmap32(int width, int height, uint32_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  uint32_t* data() { return pixels_.data(); }
  const uint32_t* data() const { return pixels_.data(); }
  uint32_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t& at(int x, int y) { return row(y)[x]; }
  uint32_t at(int x, int y) const { return row(y)[x]; }

  // Negative sizes count as 0. Contents after a resize are undefined.
  void resize(int width, int height);
  void fill(uint32_t color);

  bool operator==(const Bitmap32& other) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t, CacheLineAllocator<uint32_t>> pixels_;
};
