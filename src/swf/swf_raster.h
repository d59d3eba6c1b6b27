#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "swf/swf_geometry.h"

// The scanline rasteriser: edges in pixel coordinates go in, runs of pixels with their coverage
// (non-zero winding, exact area anti-aliasing) come out.
//
// Each edge adds, to the cells it crosses, the signed area it covers to its right in the cell
// and the winding it carries to the cells beyond; a row's running sum is then each pixel's
// winding integrated over the pixel. Edges may come in any order, and the work is proportional
// to the cells the edges cross, not to the area they enclose. The cells are those of the
// shape's bounding box only, so that a small shape's cells stay in the processor's caches.

namespace swf {

class Rasterizer {
 public:
  // The target [0, width) x [0, height); the buffers are kept from one size to the next.
  void reset(int width, int height);

  // Edges outside the target still count for the pixels to their right.
  void addLine(Point p0, Point p1);
  void addQuad(Point p0, Point control, Point p1);
  // A closed polygon (the last point joins the first), turned so that it winds positively:
  // polygons added this way add up to their union.
  void addPolygon(const std::vector<Point>& points);

  // Calls span(y, x, length, coverage) for every run of pixels of equal coverage (1..255), row
  // by row from the top, left to right, and leaves the rasteriser empty for the next shape.
  // A shape of more than kMaxLines lines (curves flattened) or kMaxCells cells, which only a
  // damaged movie has, gives no spans: its time and memory stay bounded.
  template <typename SpanFn>
  void sweep(SpanFn&& span) {
    sweep(span, [](int, int, int) {});
  }
  // The same, telling `ahead(y, first, last)` of the pixels a row a few rows further down may
  // touch, before its spans come: enough time to fetch the target's memory there.
  template <typename SpanFn, typename AheadFn>
  void sweep(SpanFn&& span, AheadFn&& ahead);
  static constexpr int kRowsAhead = 6;

  static constexpr size_t kMaxLines = size_t{1} << 21;
  static constexpr size_t kMaxCells = size_t{1} << 26;

  // Over kMaxLines already: whatever else is added for this shape is dropped.
  bool full() const { return tooLarge_; }

  int width() const { return targetWidth_; }
  int height() const { return targetHeight_; }

 private:
  struct Line {  // single precision: a shape's lines take half the memory
    float x0, y0, x1, y1;
  };
  // Sets the cell window to the edges' bounds within the target and adds the edges' cells;
  // false when no pixel of the target can be covered.
  bool rasterize();
  void dropLines();
  void addClipped(Point p0, Point p1);
  void addPiece(double xa, double ya, double xb, double yb, double winding);
  void addRowPiece(int row, double x0, double x1, double dy);

  int targetWidth_ = 0, targetHeight_ = 0;
  std::vector<Line> lines_;
  size_t cells_ = 0;       // cells added for this shape
  bool tooLarge_ = false;  // over kMaxLines or kMaxCells: the shape is left out
  double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;  // bounds of lines_

  // The window of cells, in target pixels, and its size.
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::vector<float> accumulation_;  // width + 1 per row: a cell also writes its right neighbour
  std::vector<uint64_t> touched_;    // a bit per cell that holds a value, wordsPerRow_ per row
  size_t wordsPerRow_ = 0;
  std::vector<int> rowFirst_, rowLast_;  // the touched cells of each row, first > last when none
  std::vector<Point> scratch_;
};

inline uint8_t coverageOf(float winding) {
  const float c = std::abs(winding);
  return c >= 1 ? 255 : static_cast<uint8_t>(c * 255 + 0.5f);
}

template <typename SpanFn, typename AheadFn>
void Rasterizer::sweep(SpanFn&& span, AheadFn&& ahead) {
  if (!rasterize()) return;
  const bool paint = !tooLarge_;  // the cells are cleared all the same
  tooLarge_ = false;
  cells_ = 0;
  const size_t stride = static_cast<size_t>(width_) + 1;
  for (int y = 0; y < height_; ++y) {
    if (const int later = y + kRowsAhead; later < height_ && rowFirst_[later] <= rowLast_[later]) {
      ahead(top_ + later, left_ + rowFirst_[later], left_ + std::min(rowLast_[later], width_ - 1));
    }
    const int first = rowFirst_[y], last = rowLast_[y];
    if (first > last) continue;
    float* cells = accumulation_.data() + y * stride;
    uint64_t* words = touched_.data() + y * wordsPerRow_;
    const int end = std::min(last, width_ - 1) + 1;  // runs end here at the latest
    // A run goes from one touched cell to the next: the winding does not change in between.
    float winding = 0;
    int runStart = first;
    uint8_t runCoverage = 0;
    for (int w = first / 64; w <= last / 64; ++w) {
      for (uint64_t bits = words[w]; bits; bits &= bits - 1) {
        const int x = w * 64 + std::countr_zero(bits);
        if (x >= end) break;
        winding += cells[x];
        cells[x] = 0;
        const uint8_t coverage = coverageOf(winding);
        if (coverage == runCoverage) continue;
        if (runCoverage && paint) span(top_ + y, left_ + runStart, x - runStart, runCoverage);
        runStart = x;
        runCoverage = coverage;
      }
      words[w] = 0;
    }
    if (runCoverage && paint) span(top_ + y, left_ + runStart, end - runStart, runCoverage);
    cells[width_] = 0;  // written by the last column, never read
    rowFirst_[y] = std::numeric_limits<int>::max();
    rowLast_[y] = -1;
  }
}

}  // namespace swf
