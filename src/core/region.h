#pragma once

#include <utility>
#include <vector>

#include "core/bitmap32.h"
#include "core/rect.h"

// A horizontal run of pixels [x0, x1) on row y.
struct Span {
  int y = 0;
  int x0 = 0;
  int x1 = 0;
  bool operator==(const Span&) const = default;
};

// A set of pixels with the meaning of a GDI region, rasterised into spans sorted by row, then
// by x, never overlapping or touching within a row. Built and combined without any GDI call,
// so the transition worker can use it and tests can check every pixel.
class Region {
 public:
  Region() = default;

  static Region rectangle(const Rect& r);
  // GDI's rounded rectangle: (x1, y1, x2, y2) with corners rounded by an ellipse of ew x eh.
  static Region roundRectangle(int x1, int y1, int x2, int y2, int ew, int eh);
  static Region ellipse(const Rect& bounds);
  // A closed polygon filled with the winding rule.
  static Region polygon(const std::vector<Point>& points);

  Region unite(const Region& other) const;
  Region exclusiveOr(const Region& other) const;
  Region intersect(const Region& other) const;
  Region intersect(const Rect& r) const;

  bool empty() const { return spans_.empty(); }
  // The smallest rectangle holding every pixel (GDI's clip box); empty rectangle when empty.
  Rect bounds() const;
  bool contains(int x, int y) const;
  const std::vector<Span>& spans() const { return spans_; }

 private:
  explicit Region(std::vector<Span> spans) : spans_(std::move(spans)) {}
  std::vector<Span> spans_;
};

// Copies the pixels of `from` that lie inside `region` to the same places in `to`.
void copyRegion(Bitmap32& to, const Bitmap32& from, const Region& region);
