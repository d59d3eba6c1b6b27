#include "show/picture_effects.h"

#include <algorithm>
#include <array>

#include "core/draw.h"
#include "core/rounding.h"

namespace show {

namespace {

void mirror(Bitmap32& b) {
  for (int y = 0; y < b.height(); ++y) std::reverse(b.row(y), b.row(y) + b.width());
}

void flip(Bitmap32& b) {
  for (int top = 0, bottom = b.height() - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(b.row(top), b.row(top) + b.width(), b.row(bottom));
}

}  // namespace

void ApplyImageEffects(Bitmap32& bitmap, int bits) {
  if (bits & kMirror) mirror(bitmap);
  if (bits & kFlip) flip(bitmap);
  if (bits & kGrey) MakeGrey(bitmap);
}

void MakeGrey(Bitmap32& bitmap) {
  // The weighted sum of 256 x 256 x 256 inputs has only 2551 distinct tenths; a table of
  // rounded results keeps the halves-to-even rule exact without per-pixel floating point.
  static const auto table = [] {
    std::array<uint8_t, 2551> t{};
    for (int tenths = 0; tenths < 2551; ++tenths) t[tenths] = static_cast<uint8_t>(roundHalfEven(tenths / 10.0));
    return t;
  }();
  uint32_t* p = bitmap.data();
  const size_t count = static_cast<size_t>(bitmap.width()) * bitmap.height();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = p[i];
    const int b = c & 0xFF, g = (c >> 8) & 0xFF, r = (c >> 16) & 0xFF;
    const uint32_t grey = table[3 * b + 6 * g + r];
    p[i] = (c & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
  }
}

void KeyOutColor(Bitmap32& bitmap, WinColor key, WinColor backColor) {
  const uint32_t k = toArgb(key);
  const uint32_t clear = toArgb(backColor & 0xFFFFFF) & 0x00FFFFFFu;
  uint32_t* p = bitmap.data();
  const size_t count = static_cast<size_t>(bitmap.width()) * bitmap.height();
  std::replace(p, p + count, k, clear);
}

void ApplyMaskAlpha(Bitmap32& target, const Bitmap32& maskLayer) {
  Bitmap32 stretched(target.width(), target.height());
  copyRect(stretched, stretched.bounds(), maskLayer, maskLayer.bounds());
  for (int y = 0; y < target.height(); ++y) {
    uint32_t* t = target.row(y);
    const uint32_t* m = stretched.row(y);
    for (int x = 0; x < target.width(); ++x) t[x] = (t[x] & 0x00FFFFFFu) | ((m[x] & 0xFFu) << 24);
  }
}

void ComposePicture(Bitmap32& picture, Bitmap32& frame, const Rect& rect, bool resetAlpha,
                    const Bitmap32* mask) {
  if (resetAlpha) setAlpha(picture, 255);
  if (!mask) {
    // The layer is transparent outside `rect`, where blending it changes nothing: only its part
    // inside the frame is made and blended (a frame-sized layer costs as much as the picture at 4K).
    const Rect visible = intersection(rect, frame.bounds());
    if (visible.isEmpty()) return;
    Bitmap32 part(visible.width(), visible.height(), 0);
    const Rect shifted{rect.left - visible.left, rect.top - visible.top, rect.right - visible.left,
                       rect.bottom - visible.top};
    drawScaled(part, shifted, picture, picture.bounds());
    blendOver(frame, visible.left, visible.top, part, 255);
    return;
  }
  Bitmap32 layer(frame.width(), frame.height(), 0);
  drawScaled(layer, rect, picture, picture.bounds());
  Bitmap32 maskLayer(frame.width(), frame.height(), 0xFF000000u);
  drawScaled(maskLayer, rect, *mask, mask->bounds());
  ApplyMaskAlpha(layer, maskLayer);
  blendOver(frame, 0, 0, layer, 255);
}

}  // namespace show
