#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/bitmap32.h"
#include "swf/swf_canvas.h"
#include "swf/swf_shape.h"

// Small shapes and pictures for the canvas tests, built in code.

namespace swf_test {

inline constexpr uint32_t kBlack = 0xFF000000u;

inline swf::Edge line(int x0, int y0, int x1, int y1) { return {x0, y0, x1, y1, 0, 0, false}; }
inline swf::Edge curve(int x0, int y0, int cx, int cy, int x1, int y1) {
  return {x0, y0, x1, y1, cx, cy, true};
}

// The closed outline through the corners, in twips.
inline std::vector<swf::Edge> polygon(const std::vector<std::pair<int, int>>& corners) {
  std::vector<swf::Edge> edges;
  for (size_t i = 0; i < corners.size(); ++i) {
    const auto [x0, y0] = corners[i];
    const auto [x1, y1] = corners[(i + 1) % corners.size()];
    edges.push_back(line(x0, y0, x1, y1));
  }
  return edges;
}

inline std::vector<swf::Edge> rectangle(int left, int top, int right, int bottom) {
  return polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

inline swf::FillStyle solidFill(swf::Rgba color) {
  swf::FillStyle fill;
  fill.color = color;
  return fill;
}

inline swf::Shape filled(std::vector<swf::Edge> edges, swf::FillStyle fill = solidFill({255, 255, 255, 255})) {
  swf::Shape shape;
  shape.fills.push_back(fill);
  shape.fillPaths.push_back({0, std::move(edges)});
  return shape;
}

// Twips to pixels at the movie's own size, times `scale`.
inline swf::Matrix twipsToPixels(double scale = 1, double tx = 0, double ty = 0) {
  return {scale / 20, 0, 0, scale / 20, tx, ty};
}

inline Bitmap32 render(const swf::Shape& shape, int width, int height,
                       const swf::Matrix& toPixels = twipsToPixels(),
                       const swf::ColorTransform& color = {},
                       const swf::BitmapLookup& bitmaps = {}) {
  Bitmap32 target(width, height, kBlack);
  swf::Canvas canvas(target);
  canvas.DrawShape(shape, toPixels, color, bitmaps);
  return target;
}

inline int red(uint32_t p) { return (p >> 16) & 0xFF; }
inline int green(uint32_t p) { return (p >> 8) & 0xFF; }
inline int blue(uint32_t p) { return p & 0xFF; }
inline int alpha(uint32_t p) { return p >> 24; }

// The share of pixel (x, y) inside the axis-aligned rectangle, in pixels.
inline double overlap(int x, int y, double left, double top, double right, double bottom) {
  const double w = std::fmax(0, std::fmin(x + 1.0, right) - std::fmax(x + 0.0, left));
  const double h = std::fmax(0, std::fmin(y + 1.0, bottom) - std::fmax(y + 0.0, top));
  return w * h;
}

// The covered area in pixels of a white-on-black picture, from its red channel.
inline double coveredArea(const Bitmap32& picture) {
  double sum = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) sum += red(picture.at(x, y)) / 255.0;
  }
  return sum;
}

}  // namespace swf_test
