/*
 * Adapts the walk's Painter calls to a Canvas by forwarding each one unchanged. Clips reach the
 * canvas only through the several-part PushClip.
 */
#pragma once

#include "swf/swf_canvas.h"
#include "swf/swf_render.h"

namespace swf {

// The walk's painter over the real canvas.
class CanvasPainter final : public Painter {
 public:
  explicit CanvasPainter(Canvas& canvas) : canvas_(canvas) {}
  void Clear(Rgba background) override { canvas_.Clear(background); }
  void DrawShape(const Shape& shape, const Matrix& toPixels, const ColorTransform& color,
                 const BitmapLookup& bitmaps) override {
    canvas_.DrawShape(shape, toPixels, color, bitmaps);
  }
  void PushClip(std::span<const ClipPart> parts) override { canvas_.PushClip(parts); }
  void PopClip() override { canvas_.PopClip(); }

 private:
  // A reference, so the canvas must outlive this painter.
  Canvas& canvas_;
};

}  // namespace swf
