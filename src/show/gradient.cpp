/*
 * GradientFill paints a whole bitmap with one of eight gradient shapes. It chooses the shape by
 * painter style number, and PainterStyle maps gradient styles 1 to 8 onto those numbers. Each
 * painter lays down a sequence of bands, and Ramp gives band i its colour between the two colours.
 * Bands are filled in order with no blending, so later bands cover earlier ones where they
 * overlap. In the elliptic, rectangular and diagonal painters, the inner bands, which end nearest
 * colour2, are the ones left visible.
 */
#include "show/gradient.h"

#include <algorithm>
#include <vector>

#include "core/draw.h"
#include "core/region.h"
#include "core/rounding.h"

namespace show {

namespace {

// The colour of step i of D between two colours, each component kept to its low byte.
class Ramp {
 public:
  Ramp(WinColor c1, WinColor c2) : c1_(c1), c2_(c2) {}
  // Each channel is a + mulDiv(i, b - a, d): i = 0 gives colour1 and i = d gives colour2. For red
  // from 0 to 255 with d = 255, i = 128 gives 128.
  uint32_t at(int i, int d) const {
    auto part = [&](uint8_t a, uint8_t b) {
      return static_cast<uint8_t>(a + mulDiv(i, b - a, d));
    };
    return toArgb(rgb(part(redOf(c1_), redOf(c2_)), part(greenOf(c1_), greenOf(c2_)),
                      part(blueOf(c1_), blueOf(c2_))));
  }

 private:
  WinColor c1_, c2_;
};

void fillRegion(Bitmap32& target, const Region& region, uint32_t color) {
  // Clipping the region to the bitmap keeps every span inside existing rows and columns.
  const Region clipped = region.intersect(target.bounds());
  for (const Span& s : clipped.spans()) std::fill(target.row(s.y) + s.x0, target.row(s.y) + s.x1, color);
}

void fillPolygon(Bitmap32& target, std::vector<Point> points, uint32_t color) {
  fillRegion(target, Region::polygon(points), color);
}

void horizontal(Bitmap32& t, const Ramp& ramp) {
  const int W = t.width(), H = t.height();
  // There are 256 strips, and strip i runs from i·W/256 to (i+1)·W/256. For W = 512, strip 0
  // covers x 0 to 2.
  for (int i = 0; i <= 255; ++i) fillRect(t, {mulDiv(i, W, 256), 0, mulDiv(i + 1, W, 256), H}, ramp.at(i, 255));
}

void vertical(Bitmap32& t, const Ramp& ramp) {
  const int W = t.width(), H = t.height();
  for (int i = 0; i <= 255; ++i) fillRect(t, {0, mulDiv(i, H, 256), W, mulDiv(i + 1, H, 256)}, ramp.at(i, 255));
}

void elliptic(Bitmap32& t, const Ramp& ramp) {
  const double W = t.width(), H = t.height();
  // The boxes start a quarter of the size beyond each edge, plus 4 pixels on the far sides. Over
  // 156 steps they shrink by about three quarters of the size per side, closing in on the centre.
  // The last colour, at i = 155, is colour2.
  double x1 = -W / 4, x2 = W + W / 4 + 4, y1 = -H / 4, y2 = H + H / 4 + 4;
  const double dx = (W / 4 + W / 2) / 155, dy = (H / 4 + H / 2) / 155;
  for (int i = 0; i <= 155; ++i) {
    x1 += dx; x2 -= dx; y1 += dy; y2 -= dy;
    const Rect box{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)};
    fillRegion(t, Region::ellipse(box), ramp.at(i, 155));
  }
}

void rectangular(Bitmap32& t, const Ramp& ramp) {
  const double W = t.width(), H = t.height();
  double x1 = 0, y1 = 0, x2 = W, y2 = H;
  // Each step insets every side by W/510 and H/510. For W = 510, rectangle i is inset i pixels
  // horizontally.
  const double dx = W / 2 / 255, dy = H / 2 / 255;
  for (int i = 0; i <= 255; ++i) {
    fillRect(t, {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)}, ramp.at(i, 255));
    x1 += dx; x2 -= dx; y1 += dy; y2 -= dy;
  }
}

void mirroredVertical(Bitmap32& t, const Ramp& ramp) {
  // Row i and row H−1−i share a colour. For H = 10, R = 5, the last step paints rows 5 and 4 with
  // colour2, so the middle rows end as colour2.
  const int W = t.width(), H = t.height(), R = H / 2;
  for (int i = 0; i <= R; ++i) {
    const uint32_t c = ramp.at(i, R);
    fillRect(t, {0, i, W, i + 1}, c);
    fillRect(t, {0, H - i - 1, W, H - i}, c);
  }
}

void mirroredHorizontal(Bitmap32& t, const Ramp& ramp) {
  const int W = t.width(), H = t.height(), R = W / 2;
  for (int i = 0; i <= R; ++i) {
    const uint32_t c = ramp.at(i, R);
    fillRect(t, {i, 0, i + 1, H}, c);
    fillRect(t, {W - i - 1, 0, W - i, H}, c);
  }
}

void triangles(Bitmap32& t, const Ramp& ramp) {
  const int W = t.width(), H = t.height();
  // Four fans of thin triangles share the centre m and run along the edges. The left edge goes top
  // to bottom, the right edge bottom to top, the top left to right and the bottom right to left.
  const Point m{W / 2, H / 2};
  for (int i = 0; i <= 255; ++i) {
    const int a = mulDiv(i, W, 255), b = mulDiv(i + 1, W, 255);
    const int c = mulDiv(i, H, 255), d = mulDiv(i + 1, H, 255);
    const uint32_t col = ramp.at(i, 255);
    fillPolygon(t, {m, {0, c}, {0, d}, {0, d}}, col);
    fillPolygon(t, {m, {W, H - c}, {W, H - d}, {W, H - d}}, col);
    fillPolygon(t, {m, {a, 0}, {b, 0}, {b, 0}}, col);
    fillPolygon(t, {m, {W - a, H}, {W - b, H}, {W - b, H}}, col);
  }
}

void diagonal(Bitmap32& t, const Ramp& ramp) {
  const int W = t.width(), H = t.height();
  for (int i = 0; i <= 255; ++i) {
    // As i grows, (p,q) and (W−p,H−q) move toward the centre. The quadrilateral narrows onto the
    // diagonal from (0,H) to (W,0).
    const int p = mulDiv(i, W / 2, 255), q = mulDiv(i, H / 2, 255);
    fillPolygon(t, {{p, q}, {0, H}, {W - p, H - q}, {W, 0}}, ramp.at(i, 255));
  }
}

}  // namespace

int PainterStyle(int gradientStyle) {
  // Gradient style 1 maps to painter 1 (vertical), 2 to 0 (horizontal), 7 to 10 and 8 to 12.
  // Anything outside 1 to 8 falls back to 1.
  static constexpr int styles[8] = {1, 0, 2, 3, 4, 5, 10, 12};
  return gradientStyle >= 1 && gradientStyle <= 8 ? styles[gradientStyle - 1] : 1;
}

void GradientFill(Bitmap32& target, int painterStyle, WinColor colour1, WinColor colour2) {
  using Painter = void (*)(Bitmap32&, const Ramp&);
  struct Entry { int style; Painter paint; };
  static constexpr Entry painters[] = {{0, horizontal},  {1, vertical},          {2, elliptic},
                                       {3, rectangular}, {4, mirroredVertical},  {5, mirroredHorizontal},
                                       {10, triangles},  {12, diagonal}};
  if (target.empty()) return;
  // The colours are masked to their low 24 bits before Ramp splits them into channels.
  const Ramp ramp(colour1 & 0xFFFFFF, colour2 & 0xFFFFFF);
  // A style matching no entry paints nothing and leaves the target unchanged.
  for (const Entry& e : painters)
    if (e.style == painterStyle) e.paint(target, ramp);
}

}  // namespace show
