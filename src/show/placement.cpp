/*
 * Computes the rectangles where pictures, logos and movie panels go in a frame or screen: fitted
 * with the aspect kept, at their own size centred or at random, or anchored with margins. Random
 * offsets come from the Random that is passed in.
 */
#include "show/placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/rounding.h"

namespace show {

namespace {

// Far off any screen, yet a rectangle of any real size placed there keeps its sums in an int.
constexpr int64_t kFarAway = 1 << 29;

Rect sized(int left, int top, int w, int h) { return {left, top, left + w, top + h}; }

// Products in 64 bits: a picture of tens of thousands of pixels must not overflow.
int scaleDiv(int64_t a, int64_t b, int64_t c) { return static_cast<int>(a * b / c); }

// The side of the frame that is relatively shorter is filled. For W=1920, H=1080 and a 1000x1000
// picture, sw=1080 and the rectangle spans 420..1500. Halving each side truncates, so an odd sw
// loses a pixel.
Rect fitCentredHalves(int W, int H, int w, int h) {
  if (static_cast<double>(W) / w > static_cast<double>(H) / h) {
    int sw = scaleDiv(w, H, h);
    return {W / 2 - sw / 2, 0, W / 2 + sw / 2, H};
  }
  int sh = scaleDiv(h, W, w);
  return {0, H / 2 - sh / 2, W, H / 2 + sh / 2};
}

Rect ownSizeCentred(int W, int H, int w, int h) { return sized((W - w) / 2, (H - h) / 2, w, h); }

Rect ownSizeRandom(int W, int H, int w, int h, Random& random) {
  const int dx = W - w, dy = H - h;
  const int left = random.below(std::abs(dx)) * (dx > 0 ? 1 : -1);
  const int top = random.below(std::abs(dy)) * (dy > 0 ? 1 : -1);
  return sized(left, top, w, h);
}

// Twice the fitted rectangle's left or top margin is the span of the random offset, so only an
// axis with room moves.
Rect fittedAtRandom(int W, int H, int w, int h, Random& random) {
  Rect r = FitRect(W, H, w, h);
  if (r.left > 0) r = sized(random.below(2 * r.left), r.top, r.width(), r.height());
  if (r.top > 0) r = sized(r.left, random.below(2 * r.top), r.width(), r.height());
  return r;
}

}  // namespace

// For example, a 4000x3000 picture in 1920x1080 has aspect 1.33 < 1.78, so fw =
// round(4000*1080/3000) = 1440 at left 240. A zero size returns the whole area rather than divide
// by it.
Rect FitRect(int areaW, int areaH, int picW, int picH) {
  if (areaW == 0 || areaH == 0 || picW == 0 || picH == 0) return {0, 0, areaW, areaH};
  int fw = areaW, fh = areaH;
  if (static_cast<double>(picW) / picH >= static_cast<double>(areaW) / areaH)
    fh = roundHalfEven(static_cast<double>(static_cast<int64_t>(picH) * areaW) / picW);
  else
    fw = roundHalfEven(static_cast<double>(static_cast<int64_t>(picW) * areaH) / picH);
  return sized((areaW - fw) / 2, (areaH - fh) / 2, fw, fh);
}

Rect PictureRect(int code, int W, int H, int w, int h, Random& random) {
  if (w <= 0 || h <= 0) return {0, 0, W, H};  // nothing to place: keep the arithmetic defined
  // tooBig makes codes 4 and 5 fit the picture instead of keeping its own size.
  const bool tooBig = w > W || h > H;
  switch (code) {
    case 0: return fitCentredHalves(W, H, w, h);
    case 1: return {0, 0, W, H};
    case 2: return ownSizeCentred(W, H, w, h);
    case 3: return ownSizeRandom(W, H, w, h, random);
    case 4: return tooBig ? FitRect(W, H, w, h) : ownSizeCentred(W, H, w, h);
    case 5: return tooBig ? fittedAtRandom(W, H, w, h, random) : ownSizeRandom(W, H, w, h, random);
    default: return fittedAtRandom(W, H, w, h, random);
  }
}

// Codes 0..5 pick near, far or centre per axis, and any other code centres. For example, code 4
// with margin 10, area 800 and box 100 gives 690.
Rect AnchorRect(int anchor, int marginX, int marginY, int W, int H, int w, int h) {
  enum Side { Near, Far, Centre };
  struct Anchor { Side h, v; };
  static constexpr Anchor anchors[] = {{Near, Near}, {Far, Near},  {Centre, Near},
                                       {Near, Far},  {Far, Far},   {Centre, Far}};
  const Anchor a = (anchor >= 0 && anchor < 6) ? anchors[anchor] : Anchor{Centre, Centre};
  // In 64 bits, and kept where the rectangle's own sums stay defined: margins come from
  // packages and may be anything.
  auto place = [](Side side, int64_t margin, int64_t area, int64_t box) {
    const int64_t at = side == Near ? margin : side == Far ? area - box - margin : (area - box) / 2 + margin;
    // For example, a near margin of 2,000,000,000 becomes 536,870,912, which leaves the right and
    // bottom sums within an int.
    return static_cast<int>(std::clamp<int64_t>(at, -kFarAway, kFarAway));
  };
  return sized(place(a.h, marginX, W, w), place(a.v, marginY, H, h), w, h);
}

// Panels come out one pixel larger than the media: fitted() fits a (w+1)x(h+1) box and grows it by
// one, and the own-size cases use right+1 and bottom+1.
Rect DisplayPanelBounds(int code, const Rect& media, int SW, int SH, Random& random) {
  const int w = media.width(), h = media.height();
  auto fitted = [&] {
    Rect r = FitRect(SW, SH, w + 1, h + 1);
    return sized(r.left, r.top, r.width() + 1, r.height() + 1);
  };
  const bool fits = SW >= w && SH >= h;
  switch (code) {
    case 1: return {0, 0, SW, SH};
    case 0: return fitted();
    case 2:
    case 4: {
      if (!fits) return fitted();
      const int width = media.right + 1, height = media.bottom + 1;
      return sized(SW / 2 - width / 2, SH / 2 - height / 2, width, height);
    }
    default: {
      if (!fits) {
        Rect r = FitRect(SW, SH, w, h);
        const int left = random.below(SW - r.width());
        const int top = random.below(SH - r.height());
        return sized(left, top, r.width(), r.height());
      }
      // Top is drawn before left, the reverse of the branch above, and the draw order decides
      // which offset gets which value.
      const int width = media.right + 1, height = media.bottom + 1;
      const int top = random.below(SH - height);
      const int left = random.below(SW - width);
      return sized(left, top, width, height);
    }
  }
}

}  // namespace show
