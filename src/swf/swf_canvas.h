#pragma once

#include <functional>
#include <memory>
#include <span>

#include "core/bitmap32.h"
#include "swf/swf_shape.h"

namespace swf {

// Finds a bitmap character for a bitmap fill: nullptr when the id is unknown or does not decode
// (the fill then paints nothing). Pixels are 0xAARRGGBB, not premultiplied.
using BitmapLookup = std::function<const Bitmap32*(uint16_t bitmapId)>;

// One shape of a clip layer made of several (a sprite's shapes), with its own matrix.
struct ClipPart {
  const Shape* shape = nullptr;
  Matrix toPixels;
};

// Paints shapes into a frame, anti-aliased, with the shape's matrix applied before rasterising.
// `toPixels` maps shape twips to target pixels (the placement matrices times the stage scale).
// Fills follow the non-zero winding rule; strokes are painted over the fills. The target may
// change size between calls (the clips are then dropped).
class Canvas {
 public:
  explicit Canvas(Bitmap32& target);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Fills the whole target, whatever clips are pushed.
  void Clear(Rgba background);
  void DrawShape(const Shape& shape, const Matrix& toPixels, const ColorTransform& color,
                 const BitmapLookup& bitmaps);

  // Clip layers: shapes drawn between PushClip and PopClip show only inside the clip shape's
  // filled area (its fills, any colour, full coverage where it is opaque to the rasteriser).
  // Clips nest; the effective clip is the intersection. A PopClip without a clip does nothing.
  void PushClip(const Shape& clip, const Matrix& toPixels);
  // A clip that is the union of several shapes' fills; none at all hides everything.
  void PushClip(std::span<const ClipPart> parts);
  void PopClip();

 private:
  struct State;
  Bitmap32& target_;
  std::unique_ptr<State> state_;
};

}  // namespace swf
