#pragma once

#include <cstdint>
#include <vector>

// The vector pieces of a movie as the reader hands them to the canvas: coordinates in twips
// (1/20 pixel), styles resolved, each fill's edges gathered and oriented so that a non-zero
// winding rule fills exactly the area the fill-0/fill-1 records give it.

namespace swf {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty (the movie's scale, rotate-skew and translate fields).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Applied as c' = clamp(c * mult + add) per channel, alpha included.
struct ColorTransform {
  double multR = 1, multG = 1, multB = 1, multA = 1;
  double addR = 0, addG = 0, addB = 0, addA = 0;
};

struct GradientStop {
  uint8_t ratio = 0;  // 0..255 along the gradient square (-16384..16384 twips before the matrix)
  Rgba color;
};

struct Gradient {
  enum class Spread : uint8_t { Pad, Reflect, Repeat };
  enum class Interpolation : uint8_t { Normal, Linear };  // sRGB or linear RGB
  Spread spread = Spread::Pad;
  Interpolation interpolation = Interpolation::Normal;
  std::vector<GradientStop> stops;  // 1..15 after reading; the reader drops a style with none
  double focalPoint = 0;            // -1..1, focal radial gradients only
};

struct FillStyle {
  enum class Kind : uint8_t { Solid, Linear, Radial, FocalRadial, Bitmap };
  Kind kind = Kind::Solid;
  Rgba color;          // Solid
  Matrix matrix;       // gradient square or bitmap pixels -> shape twips
  Gradient gradient;   // Linear, Radial, FocalRadial
  uint16_t bitmapId = 0;
  bool repeat = true;  // Bitmap: tiled (true) or clipped to its edge pixels (false)
  bool smooth = true;  // Bitmap: bilinear (true) or nearest
};

struct LineStyle {
  enum class Cap : uint8_t { Round, None, Square };
  enum class Join : uint8_t { Round, Bevel, Miter };
  uint16_t width = 20;  // twips; 0 draws a hairline one pixel wide
  Rgba color;
  Cap startCap = Cap::Round, endCap = Cap::Round;
  Join join = Join::Round;
  double miterLimit = 3;
  bool hasFill = false;  // a line painted with `fill` instead of `color`
  FillStyle fill;
};

// One edge in twips: a straight line, or a quadratic curve through the control point.
struct Edge {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int32_t cx = 0, cy = 0;
  bool curved = false;
};

struct FillPath {
  uint32_t style = 0;  // index into Shape::fills
  std::vector<Edge> edges;
};

struct StrokePath {
  uint32_t style = 0;  // index into Shape::lines
  std::vector<Edge> edges;  // in drawing order; consecutive edges that meet form one polyline
};

struct Shape {
  std::vector<FillStyle> fills;
  std::vector<LineStyle> lines;
  std::vector<FillPath> fillPaths;      // painted first, in order
  std::vector<StrokePath> strokePaths;  // painted over the fills, in order
};

}  // namespace swf
