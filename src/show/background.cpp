/*
 * Builds the show's background bitmap from a desktop copy or a two-colour gradient, with an
 * optional picture tiled, fitted or centred over it. SetUpBackground runs at the start and
 * RefreshBackground before items. Both first draw any requested random colours and gradient style
 * into the shared BackgroundSettings, which StoreBackgroundChoices copies into the header.
 */
#include "show/background.h"

#include "core/draw.h"
#include "show/gradient.h"
#include "show/picture_effects.h"
#include "show/placement.h"

namespace show {

namespace {

// Pictures at their own size keep their own transparency over the gradient.
void drawOwnSize(Bitmap32& canvas, int x, int y, const Bitmap32& picture) {
  blendOver(canvas, x, y, picture, 255);
}

void stretchGraphic(Bitmap32& canvas, const Rect& r, const Bitmap32& picture) {
  if (canvas.empty() || r.isEmpty()) return;
  // ComposePicture takes a mutable picture, so it is given a copy and the caller's bitmap stays as
  // passed.
  Bitmap32 copy = picture;
  ComposePicture(copy, canvas, r, true, nullptr);
}

void tile(Bitmap32& canvas, const Bitmap32& picture) {
  // An empty picture would give zero steps and loops that never end, so it returns first.
  if (picture.empty()) return;
  for (int y = 0; y < canvas.height(); y += picture.height())
    for (int x = 0; x < canvas.width(); x += picture.width()) drawOwnSize(canvas, x, y, picture);
}

void fit(Bitmap32& canvas, const Bitmap32& picture) {
  stretchGraphic(canvas, FitRect(canvas.width(), canvas.height(), picture.width(), picture.height()), picture);
}

void centre(Bitmap32& canvas, const Bitmap32& picture) {
  const int x = (canvas.width() - picture.width()) / 2;
  const int y = (canvas.height() - picture.height()) / 2;
  // A negative offset means the picture is larger than the canvas; a 1000-wide picture on an
  // 800-wide canvas gives x = -100, so it is fitted.
  if (x >= 0 && y >= 0)
    drawOwnSize(canvas, x, y, picture);
  else
    fit(canvas, picture);
}

void drawRandomChoices(BackgroundSettings& s, Random& random) {
  if (s.randomColors) {
    s.backColor = RandomColour(random);
    s.backColor2 = RandomColour(random);
  }
  // below(8) + 1 gives a style from 1 to 8.
  if (s.randomGradient) s.gradientStyle = random.below(8) + 1;
}

}  // namespace

BackgroundSettings BackgroundSettingsOf(const TPackageHeader& h) {
  BackgroundSettings s;
  s.backColor = h.BackColor;
  s.backColor2 = h.BackColor2;
  s.gradientStyle = h.GradientStyle;
  s.pictureMode = h.BackgroundPictureMode;
  s.desktopBackground = h.DesktopBackground;
  s.randomColors = h.RandomColors;
  s.randomGradient = h.RandomGradient;
  s.repaintBackground = h.RepaintBackground;
  return s;
}

void StoreBackgroundChoices(const BackgroundSettings& s, TPackageHeader& h) {
  h.BackColor = s.backColor;
  h.BackColor2 = s.backColor2;
  h.GradientStyle = s.gradientStyle;
}

WinColor RandomColour(Random& random) {
  // Drawn blue, green, red in that order, so the same random sequence gives the same colour.
  const int b = random.below(256);
  const int g = random.below(256);
  const int r = random.below(256);
  return rgb(r, g, b);
}

void DrawBackgroundPicture(Bitmap32& canvas, int mode, const Bitmap32& picture) {
  if (mode == 0)
    tile(canvas, picture);
  else if (mode == 1)
    fit(canvas, picture);
  else
    centre(canvas, picture);
}

WinColor SetUpBackground(Bitmap32& background, BackgroundSettings& s, Random& random,
                         const Bitmap32* desktop, const Bitmap32* picture) {
  drawRandomChoices(s, random);
  // Read after the random draw, so the window takes the newly drawn first colour.
  const WinColor windowColour = s.backColor;
  if (s.desktopBackground && desktop)
    copyRect(background, background.bounds(), *desktop, background.bounds());
  else
    GradientFill(background, PainterStyle(s.gradientStyle), s.backColor, s.backColor2);
  if (picture) DrawBackgroundPicture(background, s.pictureMode, *picture);
  return windowColour;
}

void RefreshBackground(Bitmap32& background, BackgroundSettings& s, Random& random, const Bitmap32* picture) {
  // A desktop background is never redrawn, so the screen copy from set-up stays.
  if (!s.repaintBackground || s.desktopBackground) return;
  drawRandomChoices(s, random);
  GradientFill(background, PainterStyle(s.gradientStyle), s.backColor, s.backColor2);
  if (picture) DrawBackgroundPicture(background, s.pictureMode, *picture);
}

}  // namespace show
