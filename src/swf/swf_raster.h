#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "swf/swf_geometry.h"

// The scanline rasteriser: edges in pixel coordinates go in, runs of pixels with their coverage
// (non-zero winding, exact area anti-aliasing) come out.
//
// Each edge adds, to the cells it crosses, the signed area it covers to its right in the cell
// and the winding it carries to the cells beyond; a row's running sum is then each pixel's
// winding integrated over the pixel. Edges may come in any order, and the work is proportional
// to the cells the edges cross plus the pixels of the rows they touch.

namespace swf {

class Rasterizer {
 public:
  // The pixel area [0, width) x [0, height); the buffers are kept from one size to the next.
  void reset(int width, int height);

  // Edges outside the area still count for the pixels to their right.
  void addLine(Point p0, Point p1);
  void addQuad(Point p0, Point control, Point p1);
  // A closed polygon (the last point joins the first), turned so that it winds positively:
  // polygons added this way add up to their union.
  void addPolygon(const std::vector<Point>& points);

  // Calls span(y, x, length, coverage) for every run of pixels of equal coverage (1..255), row
  // by row from the top, left to right, and leaves the rasteriser empty for the next shape.
  template <typename SpanFn>
  void sweep(SpanFn&& span);

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void addPiece(double xa, double ya, double xb, double yb, double winding);
  void addRowPiece(int row, double x0, double x1, double dy);
  void addCell(int row, int x, double dy, double fraction);

  int width_ = 0, height_ = 0;
  std::vector<float> accumulation_;  // (width + 1) per row: a cell also writes its right neighbour
  std::vector<int> rowFirst_, rowLast_;  // the touched cells of each row, first > last when none
  int top_ = 0, bottom_ = -1;            // the touched rows
  std::vector<Point> scratch_;
};

inline uint8_t coverageOf(float winding) {
  const float c = std::abs(winding);
  return c >= 1 ? 255 : static_cast<uint8_t>(c * 255 + 0.5f);
}

template <typename SpanFn>
void Rasterizer::sweep(SpanFn&& span) {
  const size_t stride = static_cast<size_t>(width_) + 1;
  for (int y = top_; y <= bottom_; ++y) {
    const int first = rowFirst_[y], last = rowLast_[y];
    if (first > last) continue;
    float* cells = accumulation_.data() + y * stride;
    const int end = std::min(last, width_ - 1);
    float winding = 0;
    int x = first;
    while (x <= end) {
      const int start = x;
      winding += cells[x++];
      while (x <= end && cells[x] == 0) ++x;  // nothing changes the winding here
      if (const uint8_t c = coverageOf(winding)) span(y, start, x - start, c);
    }
    std::fill(cells + first, cells + last + 1, 0.0f);
    rowFirst_[y] = width_ + 1;
    rowLast_[y] = -1;
  }
  top_ = height_;
  bottom_ = -1;
}

}  // namespace swf
