/*
 * Fills a 152 x 112 bitmap with the background colour, scales the upright picture to the rectangle
 * show::FitRect gives, and blends it on at that rectangle's corner.
 */
#include "preview_picture.h"

#include "core/area_reduce.h"
#include "core/draw.h"
#include "show/placement.h"

Bitmap32 PreviewPicture(const Bitmap32& upright, WinColor backColor) {
  // A colour with its top byte set, other than clNone, is a system colour and gives a black fill.
  const bool systemColour = backColor != clNone && (backColor & 0xFF000000u) != 0;
  Bitmap32 preview(kPreviewWidth, kPreviewHeight, systemColour ? 0xFF000000u : toArgb(backColor));
  if (upright.empty()) return preview;
  const Rect fit = show::FitRect(kPreviewWidth, kPreviewHeight, upright.width(), upright.height());
  if (fit.width() <= 0 || fit.height() <= 0) return preview;
  Bitmap32 scaled;
  // Area reduction is used as soon as either axis shrinks; only a picture not shrunk on any axis
  // is drawn by scaling.
  if (reducedOnSomeAxis(upright.width(), upright.height(), fit.width(), fit.height())) {
    scaled = reduceByArea(upright, fit.width(), fit.height());  // keeps alpha
  } else {
    // A small picture is enlarged (opaque: linear filtering keeps no alpha).
    scaled = Bitmap32(fit.width(), fit.height());
    drawScaled(scaled, scaled.bounds(), upright, upright.bounds());
  }
  blendOver(preview, fit.left, fit.top, scaled, 255);
  return preview;
}
