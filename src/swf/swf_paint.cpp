/*
 * Turns a fill style into a source of premultiplied pixel colours. make() inverts the fill's
 * matrix once, so shade() can map each pixel centre back into the gradient square or into bitmap
 * pixels, stepping by the matrix's first column along a run. Colour transforms become a
 * ColorTable. A gradient is baked into a 256-entry ramp once per paint, while bitmap texels go
 * through the table and premultiplication on each lookup. The spread mode is chosen once per run
 * through a template, so the inner pixel loop has no switch.
 */
#include "swf/swf_paint.h"

#include <algorithm>
#include <cmath>

#include "swf/swf_geometry.h"

namespace swf {

namespace {

// Rounded a*b/255 with no division: for 255*255, v = 65153, and (65153 + 254) >> 8 = 255; for
// 128*255, v = 32768, which gives 128.
constexpr unsigned mulDiv255(unsigned a, unsigned b) {
  const unsigned v = a * b + 128;
  return (v + (v >> 8)) >> 8;
}

constexpr uint32_t pack(unsigned a, unsigned r, unsigned g, unsigned b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// Rounds, then clamps to a byte: 255.6 gives 255 and -0.4 gives 0.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// sRGB <-> linear light, for gradients that blend in linear RGB.
double toLinear(uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
uint8_t fromLinear(double v) {
  const double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  return toByte(s * 255);
}

// t is the fraction of the way from c0 to c1; alpha is always blended straight, even when the
// colour channels blend in linear light.
Rgba mix(Rgba c0, Rgba c1, double t, Gradient::Interpolation mode) {
  const auto straight = [t](uint8_t a, uint8_t b) { return toByte(a + (b - a) * t); };
  const auto linear = [t](uint8_t a, uint8_t b) {
    return fromLinear(toLinear(a) + (toLinear(b) - toLinear(a)) * t);
  };
  if (mode == Gradient::Interpolation::Linear) {
    return {linear(c0.r, c1.r), linear(c0.g, c1.g), linear(c0.b, c1.b), straight(c0.a, c1.a)};
  }
  return {straight(c0.r, c1.r), straight(c0.g, c1.g), straight(c0.b, c1.b), straight(c0.a, c1.a)};
}

// Where the ray from the focal point (f, 0) through p meets the unit circle, as a fraction of
// the way: 0 at the focal point, 1 on the circle. f = 0 is a plain radial gradient.
double focalParameter(double x, double y, double f) {
  const double dx = x - f, dy = y;
  const double dd = dx * dx + dy * dy;
  // At the focal point itself the ray has no direction; 0 avoids dividing 0 by 0.
  if (dd == 0) return 0;
  const double fd = f * dx;
  // root is larger than |fd| whenever dd > 0 and |f| < 1, which make() ensures, so the divisor
  // stays positive; with f = 0 this gives dd / sqrt(dd), the distance from the centre.
  const double root = std::sqrt(fd * fd + dd * (1 - f * f));
  return dd / (root - fd);
}

int wrap(int i, int size) {
  // % keeps the sign of i, so -1 in a width of 5 gives -1, moved to 4.
  const int m = i % size;
  return m < 0 ? m + size : m;
}

}  // namespace

// Each channel is tabulated for all 256 inputs; identity stays true only if all four channels have
// mult 1 and add 0, which lets texel() skip the lookup.
ColorTable::ColorTable(const ColorTransform& t) {
  const double mult[4] = {t.multA, t.multR, t.multG, t.multB};
  const double add[4] = {t.addA, t.addR, t.addG, t.addB};
  for (int ch = 0; ch < 4; ++ch) {
    if (mult[ch] == 1 && add[ch] == 0) {
      for (int v = 0; v < 256; ++v) channel[ch][v] = static_cast<uint8_t>(v);
      continue;
    }
    identity = false;
    for (int v = 0; v < 256; ++v) {
      const double value = v * mult[ch] + add[ch];
      // Infinite results go to the matching end; NaN fails value > 0 and maps to 0.
      channel[ch][v] = std::isfinite(value) ? toByte(value) : (value > 0 ? 255 : 0);
    }
  }
}

Rgba ColorTable::operator()(Rgba c) const {
  // The tables are indexed A, R, G, B, so R uses table 1 and alpha uses table 0.
  return {channel[1][c.r], channel[2][c.g], channel[3][c.b], channel[0][c.a]};
}

uint32_t premultiply(Rgba c) {
  return pack(c.a, mulDiv255(c.r, c.a), mulDiv255(c.g, c.a), mulDiv255(c.b, c.a));
}

uint32_t premultiplyArgb(uint32_t argb) {
  const unsigned a = argb >> 24;
  // An opaque pixel is its own premultiplied form.
  if (a == 255) return argb;
  return pack(a, mulDiv255((argb >> 16) & 0xFF, a), mulDiv255((argb >> 8) & 0xFF, a),
              mulDiv255(argb & 0xFF, a));
}

std::array<uint32_t, 256> gradientRamp(const Gradient& gradient, const ColorTable& table) {
  std::vector<GradientStop> stops = gradient.stops;
  // A stable sort keeps stops with equal ratios in their file order.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const GradientStop& l, const GradientStop& r) { return l.ratio < r.ratio; });
  // The transform is applied to the stops before interpolation, not to the finished ramp.
  for (GradientStop& stop : stops) stop.color = table(stop.color);
  std::array<uint32_t, 256> ramp{};
  // Without stops the ramp is all zero, that is, transparent; make() never reaches this.
  if (stops.empty()) return ramp;
  size_t next = 0;  // the first stop at or after the ratio
  for (int ratio = 0; ratio < 256; ++ratio) {
    while (next < stops.size() && stops[next].ratio < ratio) ++next;
    Rgba c;
    // Before the first stop the ramp holds its colour, and after the last stop the last colour; a
    // ratio exactly on a stop takes that stop's colour.
    if (next == 0) {
      c = stops.front().color;
    } else if (next == stops.size()) {
      c = stops.back().color;
    } else {
      const GradientStop& s0 = stops[next - 1];
      const GradientStop& s1 = stops[next];
      // The divisor is positive, since stops[next-1].ratio < ratio <= stops[next].ratio; with
      // stops at 0 and 255, ratio 51 gives t = 0.2.
      c = mix(s0.color, s1.color, double(ratio - s0.ratio) / (s1.ratio - s0.ratio),
              gradient.interpolation);
    }
    ramp[ratio] = premultiply(c);
  }
  return ramp;
}

namespace {

// The ramp entry of parameter t by spread mode; not-a-number counts as 0.
template <Gradient::Spread spread>
int indexOf(double t) {
  // A large finite t also goes to an end whatever the spread mode.
  if (!(std::abs(t) < 1e9)) return t > 0 ? 255 : 0;  // infinities and NaN: an end of the ramp
  if constexpr (spread == Gradient::Spread::Repeat) {
    t -= std::floor(t);
  } else if constexpr (spread == Gradient::Spread::Reflect) {
    // For example, t = 1.25 gives |1.25 - 2| = 0.75 and t = 2.5 gives 0.5.
    t = std::abs(t - 2 * std::floor(t / 2 + 0.5));  // 0 at even, 1 at odd whole numbers
  }
  // Pad is plain clamping; the rounding sends t = 0.5 to entry 128.
  return static_cast<int>(std::min(std::max(t, 0.0), 1.0) * 255 + 0.5);
}

template <Gradient::Spread spread, typename Parameter>
void shadeRamp(const Matrix& m, int x, int y, int count, const std::array<uint32_t, 256>& ramp,
               Parameter parameter, uint32_t* out) {
  // Starts at the pixel centre; each step right adds the matrix's a and b, the change per pixel in
  // x.
  double gx = m.a * (x + 0.5) + m.c * (y + 0.5) + m.tx, gy = m.b * (x + 0.5) + m.d * (y + 0.5) + m.ty;
  for (int i = 0; i < count; ++i, gx += m.a, gy += m.b) out[i] = ramp[indexOf<spread>(parameter(gx, gy))];
}

template <typename Parameter>
void shadeSpread(Gradient::Spread spread, const Matrix& m, int x, int y, int count,
                 const std::array<uint32_t, 256>& ramp, Parameter parameter, uint32_t* out) {
  switch (spread) {
    case Gradient::Spread::Repeat:
      return shadeRamp<Gradient::Spread::Repeat>(m, x, y, count, ramp, parameter, out);
    case Gradient::Spread::Reflect:
      return shadeRamp<Gradient::Spread::Reflect>(m, x, y, count, ramp, parameter, out);
    default:
      return shadeRamp<Gradient::Spread::Pad>(m, x, y, count, ramp, parameter, out);
  }
}

}  // namespace

// The same mapping as the shading loops use, for callers that choose the spread mode at run time.
int rampIndex(double t, Gradient::Spread spread) {
  switch (spread) {
    case Gradient::Spread::Repeat:
      return indexOf<Gradient::Spread::Repeat>(t);
    case Gradient::Spread::Reflect:
      return indexOf<Gradient::Spread::Reflect>(t);
    default:
      return indexOf<Gradient::Spread::Pad>(t);
  }
}

std::optional<Paint> Paint::make(const FillStyle& style, const Matrix& toPixels,
                                 const ColorTable& table, const BitmapLookup& bitmaps) {
  Paint paint;
  switch (style.kind) {
    case FillStyle::Kind::Linear:
    case FillStyle::Kind::Radial:
    case FillStyle::Kind::FocalRadial: {
      if (style.gradient.stops.empty()) return std::nullopt;
      // The unit matrix scales the -1..1 square to ±16384 twips, so the inverse takes pixels to
      // the normalised square; the linear parameter (gx + 1) / 2 then maps gx = 0 to 0.5, which is
      // entry 128.
      constexpr double kHalfSquare = 16384;  // the gradient square in twips before its matrix
      const Matrix unit{kHalfSquare, 0, 0, kHalfSquare, 0, 0};
      const auto inverse = invert(multiply(toPixels, multiply(style.matrix, unit)));
      // A matrix with no inverse (for example one with zero scale) flattens the fill to nothing.
      if (!inverse) return std::nullopt;
      paint.kind_ = style.kind == FillStyle::Kind::Linear   ? Kind::Linear
                    : style.kind == FillStyle::Kind::Radial ? Kind::Radial
                                                            : Kind::FocalRadial;
      paint.fromPixels_ = *inverse;
      paint.ramp_ = gradientRamp(style.gradient, table);
      paint.spread_ = style.gradient.spread;
      // Keeping the focus strictly inside the circle is what keeps focalParameter's divisor
      // positive; a non-finite focus gives a plain radial gradient.
      paint.focus_ = std::isfinite(style.gradient.focalPoint)
                         ? std::clamp(style.gradient.focalPoint, -0.998, 0.998)
                         : 0;
      return paint;
    }
    case FillStyle::Kind::Bitmap: {
      const Bitmap32* bitmap = bitmaps ? bitmaps(style.bitmapId) : nullptr;
      if (!bitmap || bitmap->empty()) return std::nullopt;
      // A bitmap's matrix has no unit square, so the inverse lands directly in bitmap pixel
      // coordinates.
      const auto inverse = invert(multiply(toPixels, style.matrix));
      if (!inverse) return std::nullopt;
      paint.kind_ = Kind::Bitmap;
      paint.fromPixels_ = *inverse;
      paint.bitmap_ = bitmap;
      // The table is kept by pointer because bitmap colours are transformed on each lookup rather
      // than baked in.
      paint.table_ = &table;
      paint.repeat_ = style.repeat;
      paint.smooth_ = style.smooth;
      return paint;
    }
    case FillStyle::Kind::Solid:
      break;
  }
  const Rgba c = table(style.color);
  if (c.a == 0) return std::nullopt;
  paint.color_ = premultiply(c);
  return paint;
}

void Paint::shade(int x, int y, int count, uint32_t* out) const {
  switch (kind_) {
    case Kind::Solid:
      std::fill(out, out + count, color_);
      break;
    case Kind::Bitmap:
      shadeBitmap(x, y, count, out);
      break;
    default:
      shadeGradient(x, y, count, out);
      break;
  }
}

void Paint::shadeGradient(int x, int y, int count, uint32_t* out) const {
  const Matrix& m = fromPixels_;
  switch (kind_) {
    case Kind::Linear:
      return shadeSpread(spread_, m, x, y, count, ramp_, [](double gx, double) { return (gx + 1) / 2; }, out);
    case Kind::Radial:
      return shadeSpread(spread_, m, x, y, count, ramp_,
                         [](double gx, double gy) { return std::sqrt(gx * gx + gy * gy); }, out);
    default:
      return shadeSpread(spread_, m, x, y, count, ramp_,
                         [f = focus_](double gx, double gy) { return focalParameter(gx, gy, f); }, out);
  }
}

uint32_t Paint::texel(int u, int v) const {
  const int w = bitmap_->width(), h = bitmap_->height();
  // Repeating bitmaps wrap; others stretch their edge pixels outward.
  if (repeat_) {
    u = wrap(u, w);
    v = wrap(v, h);
  } else {
    u = std::clamp(u, 0, w - 1);
    v = std::clamp(v, 0, h - 1);
  }
  uint32_t p = bitmap_->at(u, v);
  // The table works on the pixel's straight channels, so it is applied before premultiplying.
  if (!table_->identity) {
    const auto& t = table_->channel;
    p = pack(t[0][p >> 24], t[1][(p >> 16) & 0xFF], t[2][(p >> 8) & 0xFF], t[3][p & 0xFF]);
  }
  return premultiplyArgb(p);
}

void Paint::shadeBitmap(int x, int y, int count, uint32_t* out) const {
  const Matrix& m = fromPixels_;
  Point p = apply(m, x + 0.5, y + 0.5);
  // Far-away coordinates would overflow an int; they are all one edge pixel or another anyway.
  static constexpr double kLimit = 1 << 30;
  const auto index = [](double v) { return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit))); };
  for (int i = 0; i < count; ++i, p.x += m.a, p.y += m.b) {
    if (!smooth_) {
      out[i] = texel(index(p.x), index(p.y));
      continue;
    }
    // Shifting by half a pixel puts texel centres on whole numbers: p.x = 3.5 gives u = 3, so
    // pixel 3 is taken alone, and p.x = 4.0 gives fx = 128, an even blend of pixels 3 and 4.
    const double u = std::clamp(p.x - 0.5, -kLimit, kLimit), v = std::clamp(p.y - 0.5, -kLimit, kLimit);
    // Weights in 1/256, rounded: a centre met up to rounding error takes its pixel alone.
    int u0 = index(u), v0 = index(v);
    unsigned fx = static_cast<unsigned>(std::lround((u - u0) * 256));
    unsigned fy = static_cast<unsigned>(std::lround((v - v0) * 256));
    // Rounding can reach a full weight; moving to the next pixel with weight 0 keeps fx within
    // 0..255.
    if (fx == 256) ++u0, fx = 0;
    if (fy == 256) ++v0, fy = 0;
    const uint32_t p00 = texel(u0, v0), p10 = texel(u0 + 1, v0);
    const uint32_t p01 = texel(u0, v0 + 1), p11 = texel(u0 + 1, v0 + 1);
    uint32_t result = 0;
    // Blends each byte, alpha included, of the premultiplied texels. The weights total 65536 and +
    // 32768 rounds: four samples of 200 at fx = fy = 128 give (51200 * 256 + 32768) >> 16 = 200.
    for (int shift = 0; shift < 32; shift += 8) {
      const unsigned top = ((p00 >> shift) & 0xFF) * (256 - fx) + ((p10 >> shift) & 0xFF) * fx;
      const unsigned bottom = ((p01 >> shift) & 0xFF) * (256 - fx) + ((p11 >> shift) & 0xFF) * fx;
      result |= ((top * (256 - fy) + bottom * fy + 32768) >> 16) << shift;
    }
    out[i] = result;
  }
}

}  // namespace swf
