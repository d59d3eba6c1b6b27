/*
 * Sizes and fills pixel storage; a zero or negative dimension collapses both to 0, so an empty
 * bitmap holds no pixels.
 */
#include "core/bitmap32.h"

#include <algorithm>

Bitmap32::Bitmap32(int width, int height, uint32_t fill) {
  resize(width, height);
  this->fill(fill);
}

void Bitmap32::resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.resize(static_cast<size_t>(width_) * height_);
}

void Bitmap32::fill(uint32_t color) { std::fill(pixels_.begin(), pixels_.end(), color); }
