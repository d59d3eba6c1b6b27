/*
 * Rectangle and point value types, plus an intersection that turns any empty result into the
 * all-zero Rect.
 */
#pragma once

// Half-open integer rectangle (right and bottom excluded), as GDI uses.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  // Zero or negative extents count as empty, so callers test this before trusting width() or
  // height().
  constexpr bool isEmpty() const { return right <= left || bottom <= top; }
  constexpr bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const Point&) const = default;
};

constexpr Rect intersection(const Rect& a, const Rect& b) {
  Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  // Disjoint inputs, such as [0,5) and [7,9), give left 7 > right 5. Returning Rect{} makes every
  // empty result compare equal.
  return r.isEmpty() ? Rect{} : r;
}
