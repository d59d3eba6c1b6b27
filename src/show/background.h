#pragma once

#include "core/bitmap32.h"
#include "core/color.h"
#include "core/random.h"
#include "package/package_format.h"

namespace show {

// The package's background fields. Random colours and styles are written back here, so
// every later reader sees the values drawn last.
struct BackgroundSettings {
  WinColor backColor = 0;
  WinColor backColor2 = 0;
  int gradientStyle = 1;
  int pictureMode = 0;  // 0 tile, 1 fit, other centre
  bool desktopBackground = false;
  bool randomColors = false;
  bool randomGradient = false;
  bool repaintBackground = false;
};

// The background fields of a package header, and back: the random colours and style drawn
// are written into the header in force.
BackgroundSettings BackgroundSettingsOf(const TPackageHeader& header);
void StoreBackgroundChoices(const BackgroundSettings& settings, TPackageHeader& header);

// A random colour from three random bytes drawn blue, green, red.
WinColor RandomColour(Random& random);

// Draws a background picture over `canvas`: tiled, fitted, or centred (fitted when larger).
void DrawBackgroundPicture(Bitmap32& canvas, int mode, const Bitmap32& picture);

// The background set-up when the show starts. Returns the main window's colour.
// `desktop` is a copy of the screen, used when the package asks for the desktop as background.
WinColor SetUpBackground(Bitmap32& background, BackgroundSettings& settings, Random& random,
                         const Bitmap32* desktop, const Bitmap32* picture);

// The repaint before each item; does nothing unless the package asks for it.
void RefreshBackground(Bitmap32& background, BackgroundSettings& settings, Random& random,
                       const Bitmap32* picture);

}  // namespace show
