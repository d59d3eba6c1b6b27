#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// The whole screen as X shows it at one moment, read pixel by pixel.
class ScreenShot {
 public:
  ScreenShot();
  // Only `area` of the screen (screen coordinates); at() then counts from its top-left corner.
  explicit ScreenShot(const RECT& area);
  // The pixels of `area` (in this picture's coordinates) as a picture of their own.
  ScreenShot part(const RECT& area) const;
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF at(int x, int y) const;
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  bool operator==(const ScreenShot& other) const = default;

 private:
  ScreenShot(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}
  int width_, height_;
  std::vector<uint32_t> pixels_;  // top-down rows, 0x00RRGGBB
};
