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
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF at(int x, int y) const;
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  bool operator==(const ScreenShot& other) const = default;

 private:
  int width_, height_;
  std::vector<uint32_t> pixels_;  // top-down rows, 0x00RRGGBB
};
