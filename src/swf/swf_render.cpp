/*
 * Paints a frame by walking display lists in depth order. Walk::timeline composes each object's
 * matrix and colour transform with its parent's, recurses into sprites, and brackets the depths a
 * clip layer covers with PushClip and PopClip on the Painter. Shapes and morph shapes become a
 * Shape through shapeOf, and a morph is interpolated into a Drawn that has to outlive the paint
 * call using it.
 */
#include "swf/swf_render.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "swf/swf_records.h"

namespace swf {

namespace {

class Walk {
 public:
  Walk(const Movie& movie, int mainFrame, Painter& painter) : movie_(movie), mainFrame_(mainFrame), painter_(painter) {}

  void timeline(const TimelineState& state, const Matrix& matrix, const ColorTransform& color) {
    std::vector<uint16_t> clipEnds;  // the last depth each open clip covers
    for (const auto& [depth, object] : state.displayList()) {
      // clipEnds works as a stack, innermost clip last; an object deeper than that clip's end
      // closes it before being drawn. With clips ending at 10 and then 5, an object at depth 7
      // pops only the second.
      while (!clipEnds.empty() && depth > clipEnds.back()) {
        painter_.PopClip();
        clipEnds.pop_back();
      }
      const Matrix m = Multiply(matrix, object.matrix);
      if (object.clipDepth > 0) {
        // A clip layer is never drawn itself; when it masks nothing, no end is pushed, so each
        // PopClip matches a PushClip.
        if (clip(object, m)) clipEnds.push_back(object.clipDepth);
        continue;
      }
      if (object.visible) draw(object, m, Combine(color, object.color));
    }
    // Clips still open after the last object are closed, one PopClip per push.
    for (size_t i = 0; i < clipEnds.size(); ++i) painter_.PopClip();
  }

 private:
  // A shape-like character as the shape it shows now.
  struct Drawn {
    Shape morphed;
    const Shape* shape = nullptr;
  };

  bool shapeOf(const DisplayObject& object, Drawn& out) const {
    const Character* c = movie_.character(object.character);
    if (!c) return false;
    if (const auto* s = std::get_if<ShapeCharacter>(c)) {
      out.shape = &s->shape;
      return true;
    }
    if (const auto* m = std::get_if<MorphCharacter>(c)) {
      // A ratio of 0..65535 maps to 0..1 along the morph.
      out.morphed = MorphAt(m->morph, object.ratio / 65535.0);
      out.shape = &out.morphed;
      return true;
    }
    return false;
  }

  void draw(const DisplayObject& object, const Matrix& m, const ColorTransform& color) {
    if (object.sprite) {
      timeline(*object.sprite, m, color);
      return;
    }
    Drawn drawn;
    if (!shapeOf(object, drawn)) return;
    const Movie& movie = movie_;
    const int frame = mainFrame_;
    // Bitmap ids resolve at the main timeline's frame, even for a shape inside a sprite.
    painter_.DrawShape(*drawn.shape, m, color,
                       [&movie, frame](uint16_t id) { return movie.bitmap(movie.bitmapAt(id, frame)); });
  }

  // A clip layer: its shape's fills, or the fills of every shape its sprite shows now. A
  // character that is neither masks nothing.
  bool clip(const DisplayObject& object, const Matrix& m) {
    ClipShapes shapes;
    if (object.sprite) {
      shapes.collect(*this, *object.sprite, m);
    } else if (!shapes.add(*this, object, m)) {
      return false;
    }
    painter_.PushClip(shapes.parts);
    return true;
  }

  // The shapes of a clip layer; morphed shapes are kept here while the clip is made.
  struct ClipShapes {
    std::vector<ClipPart> parts;
    // A deque: emplace_back leaves earlier elements in place, so pointers in parts to a Drawn's
    // morphed shape stay valid.
    std::deque<Drawn> drawn;

    bool add(const Walk& walk, const DisplayObject& object, const Matrix& m) {
      Drawn& d = drawn.emplace_back();
      if (!walk.shapeOf(object, d)) return false;
      parts.push_back({d.shape, m});
      return true;
    }
    // A sprite's shown shapes, nested sprites within; its own clip layers and hidden objects
    // add nothing.
    void collect(const Walk& walk, const TimelineState& sprite, const Matrix& m) {
      for (const auto& [depth, object] : sprite.displayList()) {
        if (object.clipDepth > 0 || !object.visible) continue;
        const Matrix inner = Multiply(m, object.matrix);
        if (object.sprite) {
          collect(walk, *object.sprite, inner);
        } else {
          add(walk, object, inner);
        }
      }
    }
  };

  const Movie& movie_;
  int mainFrame_;
  Painter& painter_;
};

}  // namespace

Matrix StageToPixels(const TwipsRect& stage, int width, int height) {
  if (stage.width() <= 0 || stage.height() <= 0 || width <= 0 || height <= 0) return Matrix{0, 0, 0, 0, 0, 0};
  // Pixels per twip, the smaller of the two axes' ratios: an 11000 x 8000 twip stage on 640 x 480
  // pixels gives 640 / 11000 = 0.0582, filling the width and leaving (480 - 465.5) / 2 = 7.3
  // pixels above and below.
  const double scale = std::min(width * 20.0 / stage.width(), height * 20.0 / stage.height()) / 20.0;
  const double offsetX = (width - stage.width() * scale) / 2, offsetY = (height - stage.height() * scale) / 2;
  return Matrix{scale, 0, 0, scale, offsetX - stage.xMin * scale, offsetY - stage.yMin * scale};
}

void RenderFrame(const Movie& movie, const TimelineState& root, const Matrix& stageToPixels, Painter& painter) {
  painter.Clear(movie.background());
  // Colour starts from the identity transform; root.frame() is the frame bitmap lookups use.
  Walk(movie, root.frame(), painter).timeline(root, stageToPixels, ColorTransform{});
}

}  // namespace swf
