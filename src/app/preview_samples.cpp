/*
 * Paints the two sample landscapes pixel by pixel from a Scene description. draw() colours each
 * pixel in layers, each later layer overwriting the earlier ones: the sky gradient, the optional
 * stars, the light disc, the far hills, the near hills and last the water. It then packs the
 * colour as an opaque 32-bit pixel.
 */
#include "app/preview_samples.h"

#include <cmath>
#include <cstdint>

namespace {

struct Rgb {
  int r, g, b;
};

// Packs the colour as 0xAARRGGBB with full alpha; mixing colours that are in range keeps each
// channel within 0..255.
uint32_t opaque(Rgb c) {
  return 0xFF000000u | (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) |
         static_cast<uint32_t>(c.b);
}

// Linear blend, rounded: t = 0 gives a and t = 1 gives b, so mixing 40 with 170 at 0.5 gives 105.
Rgb mix(Rgb a, Rgb b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// One scene: a sky that runs from `skyTop` to `skyHorizon`, a round light, two rows of hills
// and water below them. Positions are fractions of the picture, so every size looks alike.
struct Scene {
  Rgb skyTop, skyHorizon, light, farHills, nearHills, water;
  double lightX, lightY, lightRadius;
  bool stars;
};

// Height of a hill row at x, with `waves` full sine periods across the width; y grows downwards,
// so subtracting the sine raises the ridge.
double hillLine(double x, double base, double amplitude, double waves, double phase) {
  return base - amplitude * std::sin(x * waves * 6.283185307 + phase);
}

Bitmap32 draw(const Scene& s, int width, int height) {
  Bitmap32 picture(width, height);
  // A picture of zero size is returned as it is.
  if (picture.empty()) return picture;
  const double w = width, h = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Samples are taken at pixel centres, so fx and fy always lie strictly between 0 and 1.
      const double fx = (x + 0.5) / w, fy = (y + 0.5) / h;
      // The sky reaches skyHorizon at 62% of the height and keeps that colour below it.
      Rgb c = mix(s.skyTop, s.skyHorizon, std::fmin(1.0, fy / 0.62));
      // The stars form a fixed, sparse pattern chosen from the pixel coordinates, and appear only
      // in the top 45%.
      if (s.stars && fy < 0.45 && ((x * 7919 + y * 104729) % 211) == 0) c = {255, 255, 235};
      // Scaling dx by width over height keeps the light round in pictures that are not square; its
      // radius is a fraction of the height.
      const double dx = (fx - s.lightX) * w / h, dy = fy - s.lightY;
      if (dx * dx + dy * dy < s.lightRadius * s.lightRadius) c = s.light;
      if (fy > hillLine(fx, 0.58, 0.07, 1.3, 0.6)) c = s.farHills;
      if (fy > hillLine(fx, 0.70, 0.05, 2.1, 2.0)) c = mix(s.nearHills, s.farHills, 0.15);
      // Below 80% of the height the water is banded, mixing in up to a quarter of the horizon
      // colour.
      if (fy > 0.80) c = mix(s.water, s.skyHorizon, 0.25 * std::sin(fy * 90.0) * std::sin(fy * 90.0));
      picture.at(x, y) = opaque(c);
    }
  }
  return picture;
}

}  // namespace

Bitmap32 previewSampleDay(int width, int height) {
  return draw({{40, 110, 210}, {170, 215, 245}, {255, 230, 90}, {90, 150, 80}, {50, 120, 50}, {40, 100, 170},
               0.75, 0.22, 0.11, false},
              width, height);
}

Bitmap32 previewSampleEvening(int width, int height) {
  return draw({{25, 20, 70}, {240, 130, 70}, {255, 245, 220}, {80, 50, 90}, {40, 25, 55}, {60, 40, 90},
               0.25, 0.30, 0.08, true},
              width, height);
}
