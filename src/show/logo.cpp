/*
 * Turns a decoded picture into the logo by moving its pixels. Without alpha, the logo is made
 * opaque and every pixel matching the transparent colour is zeroed.
 */
#include "show/logo.h"

#include "core/draw.h"

namespace show {

Bitmap32 MakeLogo(DecodedPicture picture, WinColor transparentColor) {
  Bitmap32 logo = std::move(picture.pixels);
  if (picture.hasAlpha) return logo;
  setAlpha(logo, 255);
  if (transparentColor == clNone) return logo;
  const uint32_t key = toArgb(transparentColor & 0xFFFFFF);
  for (int y = 0; y < logo.height(); ++y)
    for (uint32_t* p = logo.row(y); p != logo.row(y) + logo.width(); ++p)
      if (*p == key) *p = 0;
  return logo;
}

}  // namespace show
