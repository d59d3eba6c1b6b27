#include "trans/zoom.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/rounding.h"

namespace trans {

bool TZoom::Step() {
  if (steps_ <= 0) return false;
  --steps_;
  x_ += moves_.left;
  y_ += moves_.top;
  w_ += moves_.right - moves_.left;
  h_ += moves_.bottom - moves_.top;
  dstRect_ = {roundHalfEven(x_), roundHalfEven(y_), roundHalfEven(x_ + w_),
              roundHalfEven(y_ + h_)};
  return steps_ > 0;
}

namespace {

// One zoom of a variant, in quarters of the frame so that one table covers halves and
// quadrants: positions and sizes q stand for 0, W div 4, W div 2, W div 4 + W div 2, W
// (H for vertical values); edge moves k stand for k * W / (4N) per step (H for top and bottom).
struct ZoomRow {
  int x, y, w, h;
  int moveLeft, moveTop, moveRight, moveBottom;
  int srcLeft, srcTop, srcRight, srcBottom;
};

struct ZoomVariant {
  int count;
  std::array<ZoomRow, 4> rows;
};

constexpr ZoomVariant kZoomVariants[] = {
    {1, {{{2, 2, 0, 0, -2, -2, 2, 2, 0, 0, 4, 4}}}},   // 103 Zoom In
    {1, {{{0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 4, 4}}}},     // 104 Zoom From Up Left
    {1, {{{4, 0, 0, 0, -4, 0, 0, 4, 0, 0, 4, 4}}}},    // 105 Zoom From Up Right
    {1, {{{0, 4, 0, 0, 0, -4, 4, 0, 0, 0, 4, 4}}}},    // 106 Zoom From Bottom Left
    {1, {{{4, 4, 0, 0, -4, -4, 0, 0, 0, 0, 4, 4}}}},   // 107 Zoom From Bottom Right
    {1, {{{0, 0, 0, 4, 0, 0, 4, 0, 0, 0, 4, 4}}}},     // 108 Zoom From Left
    {1, {{{0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 4, 4}}}},     // 109 Zoom From Up
    {1, {{{4, 0, 0, 4, -4, 0, 0, 0, 0, 0, 4, 4}}}},    // 110 Zoom From Right
    {1, {{{0, 4, 4, 0, 0, -4, 0, 0, 0, 0, 4, 4}}}},    // 111 Zoom From Bottom
    {2, {{{0, 0, 0, 4, 0, 0, 2, 0, 0, 0, 2, 4},        // 112 Zoom Door Close Horizontal
          {4, 0, 0, 4, -2, 0, 0, 0, 2, 0, 4, 4}}}},
    {2, {{{0, 0, 4, 0, 0, 0, 0, 2, 0, 0, 4, 2},        // 113 Zoom Door Close Vertical
          {0, 4, 4, 0, 0, -2, 0, 0, 0, 2, 4, 4}}}},
    {4, {{{1, 1, 0, 0, -1, -1, 1, 1, 0, 0, 2, 2},      // 114 Quattro Zoom In
          {3, 1, 0, 0, -1, -1, 1, 1, 2, 0, 4, 2},
          {1, 3, 0, 0, -1, -1, 1, 1, 0, 2, 2, 4},
          {3, 3, 0, 0, -1, -1, 1, 1, 2, 2, 4, 4}}}},
};

int quarterPoint(int q, int extent) {
  switch (q) {
    case 1: return extent / 4;
    case 2: return extent / 2;
    case 3: return extent / 4 + extent / 2;
    case 4: return extent;
    default: return 0;
  }
}

TZoom makeZoom(const ZoomRow& row, int width, int height, int steps) {
  // k * W / (4N) is the same double as W/N, W/(2N) or W/(4N) for k = 4, 2, 1.
  auto moveX = [&](int k) { return k * double(width) / (4.0 * steps); };
  auto moveY = [&](int k) { return k * double(height) / (4.0 * steps); };
  return TZoom(quarterPoint(row.x, width), quarterPoint(row.y, height),
               quarterPoint(row.w, width), quarterPoint(row.h, height), steps,
               {moveX(row.moveLeft), moveY(row.moveTop), moveX(row.moveRight),
                moveY(row.moveBottom)},
               {quarterPoint(row.srcLeft, width), quarterPoint(row.srcTop, height),
                quarterPoint(row.srcRight, width), quarterPoint(row.srcBottom, height)});
}

}  // namespace

std::vector<TZoom> makeZooms(int variant, int width, int height, int steps) {
  std::vector<TZoom> zooms;
  if (variant < 1 || variant > int(std::size(kZoomVariants))) return zooms;
  steps = std::max(steps, 1);
  const ZoomVariant& v = kZoomVariants[variant - 1];
  for (int i = 0; i < v.count; ++i) zooms.push_back(makeZoom(v.rows[i], width, height, steps));
  return zooms;
}

}  // namespace trans
