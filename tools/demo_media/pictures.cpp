/*
 * Draws the demo pictures from formulas. Each public function hands draw a shading lambda that
 * maps u = x / width and v = y / height, both in [0, 1), to a colour. pixel packs three channel
 * values into an opaque ARGB word. Logo also returns a raw colour for its outer field without
 * going through pixel.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

constexpr double kPi = 3.14159265358979323846;

uint32_t pixel(double r, double g, double b) {
  auto byte = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  return 0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

template <class Shade>
Bitmap32 draw(int width, int height, Shade shade) {
  Bitmap32 b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.at(x, y) = shade(double(x) / width, double(y) / height);
  return b;
}

}  // namespace

Bitmap32 Aurora(int width, int height) {
  return draw(width, height, [](double u, double v) {
    const double band = std::exp(-std::pow((v - 0.35 - 0.12 * std::sin(6 * u + 1.3)) * 7, 2));
    const double glow = std::exp(-std::pow((v - 0.5 - 0.08 * std::sin(9 * u)) * 10, 2));
    // The position is hashed as the fractional part of a large scaled sine. Only values above
    // 0.997 light a star, and negative sines give negative remainders that never pass the test.
    const double stars = std::fmod(std::sin(u * 12345.6 + v * 789.1) * 43758.5, 1.0) > 0.997 ? 1.0 : 0.0;
    return pixel(0.05 + 0.6 * glow + stars * (1 - v), 0.1 + 0.8 * band + stars, 0.25 + 0.4 * band + 0.3 * (1 - v) + stars);
  });
}

Bitmap32 Mandelbrot(int width, int height) {
  return draw(width, height, [](double u, double v) {
    // The frame covers a window 0.006 wide and 0.00375 high, centred on a fixed point of the
    // complex plane.
    const std::complex<double> c(-0.743643887 + (u - 0.5) * 0.006, 0.131825904 + (v - 0.5) * 0.00375);
    std::complex<double> z = 0;
    int i = 0;
    // The loop escapes once |z| reaches 16 (norm 256) and runs at most 400 iterations. Points that
    // never escape are drawn almost black.
    for (; i < 400 && std::norm(z) < 256; ++i) z = z * z + c;
    if (i == 400) return pixel(0, 0, 0.05);
    // Smooth iteration count: norm is |z| squared, so log2(norm) / 2 is log2 |z|, and subtracting
    // its log2 removes the steps of the integer count. The square root divided by 4 spreads the
    // colours over the cosine cycle.
    const double t = std::sqrt(i - std::log2(std::log2(std::norm(z)) / 2)) / 4.0;
    return pixel(0.5 + 0.5 * std::cos(2 * kPi * t), 0.5 + 0.5 * std::cos(2 * kPi * (t + 0.33)),
                 0.5 + 0.5 * std::cos(2 * kPi * (t + 0.67)));
  });
}

Bitmap32 Rings(int width, int height) {
  // u is stretched by width / height so that the rings stay circular on frames that are not
  // square.
  const double aspect = double(width) / height;
  return draw(width, height, [aspect](double u, double v) {
    const double d1 = std::hypot((u - 0.3) * aspect, v - 0.4), d2 = std::hypot((u - 0.7) * aspect, v - 0.6);
    const double w = std::sin(d1 * 60) + std::sin(d2 * 60);
    return pixel(0.5 + 0.25 * w, 0.3 + 0.2 * w * u, 0.6 - 0.25 * w * v);
  });
}

Bitmap32 Dunes(int width, int height) {
  return draw(width, height, [](double u, double v) {
    const double sky = v < 0.45 ? 1.0 : 0.0;
    const double ridge = 0.45 + 0.08 * std::sin(u * 7) + 0.04 * std::sin(u * 23 + 1);
    if (v < ridge) {
      const double sun = std::exp(-std::pow(std::hypot(u - 0.72, v - 0.22) * 9, 2));
      return pixel(1.0 * (0.6 + 0.4 * v / ridge) + sun, 0.5 + 0.3 * v + sun, 0.3 + 0.2 * sky * (1 - v));
    }
    const double shade = 0.55 + 0.45 * std::sin((u * 3 + v * 9) * kPi);
    return pixel(0.75 * shade + 0.2, 0.5 * shade + 0.15, 0.25 * shade + 0.05);
  });
}

Bitmap32 Tiles(int width, int height) {
  return draw(width, height, [](double u, double v) {
    const int cx = static_cast<int>(u * 16), cy = static_cast<int>(v * 10);
    const double fx = u * 16 - cx, fy = v * 10 - cy;
    // Tiles form a 16 x 10 grid, and a pixel within 0.06 of any cell edge is darkened to 30 %.
    const double edge = std::min({fx, fy, 1 - fx, 1 - fy}) < 0.06 ? 0.3 : 1.0;
    const double hue = ((cx * 7 + cy * 3) % 12) / 12.0;
    return pixel(edge * (0.5 + 0.5 * std::cos(2 * kPi * hue)), edge * (0.5 + 0.5 * std::cos(2 * kPi * (hue + 0.33))),
                 edge * (0.5 + 0.5 * std::cos(2 * kPi * (hue + 0.67))));
  });
}

Bitmap32 Logo(int size) {
  return draw(size, size, [](double u, double v) {
    const double r = std::hypot(u - 0.5, v - 0.5);
    // Outside radius 0.48 the raw magenta is returned. demo_media's manifest gives the same colour
    // as LogoTransparentColor.
    if (r > 0.48) return 0xFFFF00FFu;  // transparent colour
    if (r > 0.42) return pixel(1, 1, 1);
    const double a = std::atan2(v - 0.5, u - 0.5);
    return pixel(0.2 + 0.3 * std::sin(a * 3), 0.4, 0.8 - 0.6 * r);
  });
}
