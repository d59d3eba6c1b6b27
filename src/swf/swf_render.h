#pragma once

#include "swf/swf_canvas.h"  // BitmapLookup
#include "swf/swf_movie.h"
#include "swf/swf_timeline.h"

// Walks a timeline's display list in depth order and paints it: shapes with their placement
// matrices and colour transforms, morph shapes at their ratio, sprites inside their parents, and
// clip layers masking the depths they cover.

namespace swf {

// What the walk paints on: the canvas in the player, a recorder in tests.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void Clear(Rgba background) = 0;
  virtual void DrawShape(const Shape& shape, const Matrix& toPixels, const ColorTransform& color,
                         const BitmapLookup& bitmaps) = 0;
  // A clip layer: the union of the parts' fills masks what is drawn until PopClip.
  virtual void PushClip(std::span<const ClipPart> parts) = 0;
  virtual void PopClip() = 0;
};

// The matrix from stage twips to the pixels of a `width` x `height` target: the stage scaled
// evenly to fit and centred, as a movie shown whole keeps its proportions. Identity scale 0 (draws
// nothing) for an empty stage.
Matrix StageToPixels(const TwipsRect& stage, int width, int height);

// Paints one frame: the background, then the display list.
void RenderFrame(const Movie& movie, const TimelineState& root, const Matrix& stageToPixels, Painter& painter);

}  // namespace swf
