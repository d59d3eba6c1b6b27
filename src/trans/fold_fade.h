#pragma once

#include <cstdint>
#include <vector>

#include "core/bitmap32.h"
#include "core/rect.h"
#include "trans/moving.h"

namespace trans {

// Which edge of a fade band is opaque; the alpha falls linearly to 0 at the opposite edge.
enum class RampKind { OpaqueLeft = 1, OpaqueRight = 2, OpaqueTop = 3, OpaqueBottom = 4 };

// The alpha ramp of a band `length` pixels long, indexed by distance from its left or top
// edge. A band under 2 pixels has no room for a ramp and is opaque.
std::vector<uint8_t> bandRamp(RampKind kind, int length);

// A soft edge that runs ahead of an unfolding strip: a band moving like a TFold in which the
// new picture lies over the old one with a linear alpha ramp across the band.
class TFoldFade {
 public:
  // (x, y, w, h): the band at its first step, w and h not negative.
  TFoldFade(double x, double y, int w, int h, int steps, double dx, double dy, int frameWidth,
            int frameHeight, RampKind kind);

  // Computes this step's rectangles, then advances; true while steps remain.
  bool Step();

  // The band clamped to the frame; (0,0,0,0) when it is outside the frame.
  const Rect& rect() const { return fold_.rect(); }
  const Rect& drawRect() const { return fold_.drawRect(); }

  // Composes this step's band into `to`: `newFrame` over `oldFrame` through the ramp. The
  // ramp keeps its place against the unclamped band, so a band half out of the frame shows
  // the half of the ramp that is inside.
  void draw(Bitmap32& to, const Bitmap32& newFrame, const Bitmap32& oldFrame) const;

 private:
  TFold fold_;
  RampKind kind_;
  std::vector<uint8_t> ramp_;
  Point origin_{};  // the band's rounded top-left corner at the current step
};

}  // namespace trans
