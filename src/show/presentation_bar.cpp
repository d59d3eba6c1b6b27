#include "show/presentation_bar.h"

namespace show {

namespace {

constexpr int kBarWidth = 193, kBarHeight = 41;
constexpr int kButtonSize = 28, kButtonGap = 6;
constexpr int kGlyphDesign = 28;  // the glyphs are drawn on a 28 x 28 grid, then scaled

int scaled(int value, int dpi) {
  // Rounded to the nearest pixel, as MulDiv does.
  const long long product = static_cast<long long>(value) * dpi;
  return static_cast<int>(product >= 0 ? (product + 48) / 96 : (product - 48) / 96);
}

}  // namespace

PresBarLayout PresentationBarLayout(int dpi) {
  if (dpi <= 0) dpi = 96;
  PresBarLayout layout;
  layout.width = scaled(kBarWidth, dpi);
  layout.height = scaled(kBarHeight, dpi);
  const int row = kPresActionCount * kButtonSize + (kPresActionCount - 1) * kButtonGap;
  const int left = (kBarWidth - row) / 2, top = (kBarHeight - kButtonSize) / 2;
  for (int i = 0; i < kPresActionCount; ++i) {
    const int x = left + i * (kButtonSize + kButtonGap);
    const int l = scaled(x, dpi), t = scaled(top, dpi);
    layout.buttons[i] = {l, t, l + scaled(kButtonSize, dpi), t + scaled(kButtonSize, dpi)};
  }
  return layout;
}

std::vector<Polygon> PresButtonGlyph(int image, int size) {
  std::vector<Polygon> design;
  const auto rect = [&](int l, int t, int r, int b) { design.push_back({{l, t}, {r, t}, {r, b}, {l, b}}); };
  switch (image) {
    case 0:  // play
      design.push_back({{10, 7}, {21, 14}, {10, 21}});
      break;
    case 1:  // pause
      rect(9, 8, 13, 20);
      rect(15, 8, 19, 20);
      break;
    case 2:  // back: a bar and a triangle pointing left
      rect(7, 8, 10, 20);
      design.push_back({{21, 8}, {11, 14}, {21, 20}});
      break;
    case 3:  // next: a triangle pointing right and a bar
      design.push_back({{7, 8}, {17, 14}, {7, 20}});
      rect(18, 8, 21, 20);
      break;
    case 4:  // close: a cross of two strokes
      design.push_back({{8, 10}, {10, 8}, {20, 18}, {18, 20}});
      design.push_back({{18, 8}, {20, 10}, {10, 20}, {8, 18}});
      break;
    default:
      break;
  }
  for (Polygon& polygon : design)
    for (Point& p : polygon) p = {(p.x * size + kGlyphDesign / 2) / kGlyphDesign, (p.y * size + kGlyphDesign / 2) / kGlyphDesign};
  return design;
}

}  // namespace show
