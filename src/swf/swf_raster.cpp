#include "swf/swf_raster.h"

#include <array>
#include <limits>

namespace swf {

namespace {

// Far beyond any screen, yet small enough that the arithmetic below stays exact enough.
constexpr double kCoordinateLimit = 1 << 24;

// Pixels between a curve and its polyline: well below what the eye sees at an edge.
constexpr double kCurveTolerance = 0.05;

Point bounded(Point p) {
  return {std::clamp(p.x, -kCoordinateLimit, kCoordinateLimit),
          std::clamp(p.y, -kCoordinateLimit, kCoordinateLimit)};
}

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void Rasterizer::reset(int width, int height) {
  targetWidth_ = std::max(width, 0);
  targetHeight_ = std::max(height, 0);
  accumulation_.assign((static_cast<size_t>(targetWidth_) + 1) * targetHeight_, 0.0f);
  touched_.assign((static_cast<size_t>(targetWidth_) + 1 + 63) / 64 * targetHeight_, 0);
  rowFirst_.assign(targetHeight_, std::numeric_limits<int>::max());
  rowLast_.assign(targetHeight_, -1);
  lines_.clear();
}

void Rasterizer::addLine(Point p0, Point p1) {
  if (!finite(p0) || !finite(p1)) return;
  p0 = bounded(p0);
  p1 = bounded(p1);
  if (p0.y == p1.y) return;  // a level edge winds nothing
  if (lines_.size() >= kMaxLines) {
    tooLarge_ = true;
    return;
  }
  if (lines_.empty()) {
    minX_ = maxX_ = p0.x;
    minY_ = maxY_ = p0.y;
  }
  minX_ = std::min({minX_, p0.x, p1.x});
  maxX_ = std::max({maxX_, p0.x, p1.x});
  minY_ = std::min({minY_, p0.y, p1.y});
  maxY_ = std::max({maxY_, p0.y, p1.y});
  lines_.push_back({static_cast<float>(p0.x), static_cast<float>(p0.y), static_cast<float>(p1.x),
                    static_cast<float>(p1.y)});
}

void Rasterizer::addQuad(Point p0, Point control, Point p1) {
  // A curve wholly outside the target winds its rows as its chord does (it crosses each row
  // the same number of times, net), and its shape does not show.
  const double w = targetWidth_, h = targetHeight_;
  if (std::max({p0.x, control.x, p1.x}) <= 0 || std::min({p0.x, control.x, p1.x}) >= w ||
      std::max({p0.y, control.y, p1.y}) <= 0 || std::min({p0.y, control.y, p1.y}) >= h) {
    addLine(p0, p1);
    return;
  }
  scratch_.clear();
  flattenQuad(p0, control, p1, kCurveTolerance, scratch_);
  Point from = p0;
  for (const Point& to : scratch_) {
    addLine(from, to);
    from = to;
  }
}

void Rasterizer::addPolygon(const std::vector<Point>& points) {
  if (points.size() < 3) return;
  double twiceArea = 0;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    twiceArea += (points[j].x - points[i].x) * (points[j].y + points[i].y);
  }
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& p = points[i];
    const Point& q = points[(i + 1) % n];
    if (twiceArea >= 0) {
      addLine(p, q);
    } else {
      addLine(q, p);
    }
  }
}

bool Rasterizer::rasterize() {
  if (lines_.empty() || tooLarge_) {
    dropLines();
    tooLarge_ = false;
    return false;
  }
  // Right of the edges the winding of closed outlines adds up to nothing, so the window ends
  // there; left of the target it starts at the target's side.
  left_ = static_cast<int>(std::clamp(std::floor(minX_), 0.0, double(targetWidth_)));
  top_ = static_cast<int>(std::clamp(std::floor(minY_), 0.0, double(targetHeight_)));
  const int right = static_cast<int>(std::clamp(std::ceil(maxX_), 0.0, double(targetWidth_)));
  const int bottom = static_cast<int>(std::clamp(std::ceil(maxY_), 0.0, double(targetHeight_)));
  width_ = right - left_;
  height_ = bottom - top_;
  if (width_ <= 0 || height_ <= 0) {
    dropLines();
    tooLarge_ = false;
    return false;
  }
  wordsPerRow_ = (static_cast<size_t>(width_) + 1 + 63) / 64;
  for (const Line& line : lines_) {
    if (tooLarge_) break;
    addClipped({line.x0 - left_, line.y0 - top_}, {line.x1 - left_, line.y1 - top_});
  }
  dropLines();
  return true;
}

void Rasterizer::dropLines() {
  lines_.clear();
  if (lines_.capacity() > kMaxLines / 4) lines_.shrink_to_fit();  // after a damaged shape
}

// One edge in window coordinates.
void Rasterizer::addClipped(Point p0, Point p1) {
  double winding = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    winding = -1;
  }
  const double h = height_, w = width_;
  if (p1.y <= 0 || p0.y >= h) return;
  const double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  const auto xAt = [&](double y) { return p0.x + (y - p0.y) * dxdy; };
  const double ya = std::max(p0.y, 0.0), yb = std::min(p1.y, h);

  // Split where the edge crosses the left and right sides: left of the window it winds the
  // whole row as if it ran along the side; right of it, it winds nothing we draw, yet the
  // winding of the edges left of it runs up to the side.
  std::array<double, 4> cuts{ya, yb, yb, yb};
  int count = 1;
  for (const double side : {0.0, w}) {
    if ((p0.x < side) != (p1.x < side) && p0.x != p1.x) {
      const double y = p0.y + (side - p0.x) / dxdy;
      if (y > ya && y < yb) cuts[count++] = y;
    }
  }
  if (count == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
  cuts[count++] = yb;
  for (int i = 0; i + 1 < count; ++i) {
    const double y0 = cuts[i], y1 = cuts[i + 1];
    if (y1 <= y0) continue;
    const double mid = xAt((y0 + y1) / 2);
    if (mid >= w) {
      addPiece(w, y0, w, y1, winding);  // only marks the rows: their runs reach the right side
    } else if (mid <= 0) {
      addPiece(0, y0, 0, y1, winding);
    } else {
      addPiece(std::clamp(xAt(y0), 0.0, w), y0, std::clamp(xAt(y1), 0.0, w), y1, winding);
    }
  }
}

// One edge piece inside the window, top to bottom, cut into rows.
void Rasterizer::addPiece(double xa, double ya, double xb, double yb, double winding) {
  const double dxdy = (xb - xa) / (yb - ya);
  const int firstRow = std::max(static_cast<int>(std::floor(ya)), 0);
  const int lastRow = std::min(static_cast<int>(std::ceil(yb)) - 1, height_ - 1);
  const double w = width_;
  for (int row = firstRow; row <= lastRow && !tooLarge_; ++row) {
    const double y0 = std::max(ya, static_cast<double>(row));
    const double y1 = std::min(yb, static_cast<double>(row) + 1);
    if (y1 <= y0) continue;
    const double x0 = std::clamp(xa + (y0 - ya) * dxdy, 0.0, w);
    const double x1 = std::clamp(xa + (y1 - ya) * dxdy, 0.0, w);
    addRowPiece(row, x0, x1, (y1 - y0) * winding);
  }
}

namespace {

// The part of the cell right of the piece takes its winding; the cells beyond take all of it.
inline void addCell(float* cells, uint64_t* words, int x, double dy, double fraction) {
  const float right = static_cast<float>(dy * fraction);
  cells[x] += static_cast<float>(dy) - right;
  cells[x + 1] += right;
  words[x / 64] |= uint64_t{1} << (x % 64);
  words[(x + 1) / 64] |= uint64_t{1} << ((x + 1) % 64);
}

}  // namespace

// One piece within a row, cut into cells; its height is shared in proportion to the width it
// has in each cell.
void Rasterizer::addRowPiece(int row, double x0, double x1, double dy) {
  const double lo = std::min(x0, x1), hi = std::max(x0, x1);
  const int firstCell = std::min(static_cast<int>(lo), width_ - 1);
  const bool oneCell = hi - lo < 1e-9 || hi <= firstCell + 1;
  const int lastCell = oneCell ? firstCell : std::min(static_cast<int>(std::ceil(hi)) - 1, width_ - 1);
  cells_ += lastCell - firstCell + 1;
  if (cells_ > kMaxCells) {
    tooLarge_ = true;
    return;
  }
  float* cells = accumulation_.data() + row * (static_cast<size_t>(width_) + 1);
  uint64_t* words = touched_.data() + row * wordsPerRow_;
  rowFirst_[row] = std::min(rowFirst_[row], firstCell);
  rowLast_[row] = std::max(rowLast_[row], lastCell + 1);
  if (oneCell) {
    addCell(cells, words, firstCell, dy, std::clamp((lo + hi) / 2 - firstCell, 0.0, 1.0));
    return;
  }
  const double perX = dy / (hi - lo);
  for (int cell = firstCell; cell <= lastCell; ++cell) {
    const double left = std::max(lo, static_cast<double>(cell));
    const double right = std::min(hi, static_cast<double>(cell) + 1);
    if (right > left) addCell(cells, words, cell, (right - left) * perX, (left + right) / 2 - cell);
  }
}

}  // namespace swf
