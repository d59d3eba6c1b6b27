#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/bitmap32.h"
#include "swf/swf_canvas.h"
#include "swf/swf_shape.h"

// What a fill puts at each pixel: premultiplied 0xAARRGGBB colours, the colour transform
// already applied.

namespace swf {

// The colour transform as one table per channel (A, R, G, B), for straight colour values.
struct ColorTable {
  std::array<std::array<uint8_t, 256>, 4> channel;
  bool identity = true;

  explicit ColorTable(const ColorTransform& transform);
  Rgba operator()(Rgba c) const;
};

uint32_t premultiply(Rgba c);
uint32_t premultiplyArgb(uint32_t argb);

// The 256 premultiplied colours of a gradient from ratio 0 to 255, interpolated between its
// stops in sRGB or in linear RGB, through the colour table.
std::array<uint32_t, 256> gradientRamp(const Gradient& gradient, const ColorTable& table);

// Where a gradient's parameter t (0 at ratio 0, 1 at ratio 255) lands in its ramp when it
// leaves 0..1, by the spread mode.
int rampIndex(double t, Gradient::Spread spread);

class Paint {
 public:
  // Nothing when the fill paints nothing: an unknown bitmap, a matrix that flattens the fill,
  // a colour the transform makes fully transparent.
  static std::optional<Paint> make(const FillStyle& style, const Matrix& toPixels,
                                   const ColorTable& table, const BitmapLookup& bitmaps);

  // One colour everywhere: `color()` is it, and `shade` need not be called.
  bool uniform() const { return kind_ == Kind::Solid; }
  uint32_t color() const { return color_; }
  // The colours of `count` pixels from (x, y) to the right.
  void shade(int x, int y, int count, uint32_t* out) const;

 private:
  enum class Kind { Solid, Linear, Radial, FocalRadial, Bitmap };
  Paint() = default;
  void shadeGradient(int x, int y, int count, uint32_t* out) const;
  void shadeBitmap(int x, int y, int count, uint32_t* out) const;
  uint32_t texel(int u, int v) const;

  Kind kind_ = Kind::Solid;
  uint32_t color_ = 0;
  Matrix fromPixels_;  // pixel centres -> gradient square (normalised to -1..1) or bitmap pixels
  std::array<uint32_t, 256> ramp_{};
  Gradient::Spread spread_ = Gradient::Spread::Pad;
  double focus_ = 0;
  const Bitmap32* bitmap_ = nullptr;
  const ColorTable* table_ = nullptr;  // for bitmap pixels; outlives the paint
  bool repeat_ = true, smooth_ = true;
};

}  // namespace swf
