#include "swf/swf_render.h"

#include <algorithm>
#include <vector>

#include "swf/swf_records.h"

namespace swf {

namespace {

class Walk {
 public:
  Walk(const Movie& movie, Painter& painter) : movie_(movie), painter_(painter) {}

  void timeline(const TimelineState& state, const Matrix& matrix, const ColorTransform& color) {
    std::vector<uint16_t> clipEnds;  // the last depth each open clip covers
    for (const auto& [depth, object] : state.displayList()) {
      while (!clipEnds.empty() && depth > clipEnds.back()) {
        painter_.PopClip();
        clipEnds.pop_back();
      }
      const Matrix m = Multiply(matrix, object.matrix);
      if (object.clipDepth > 0) {
        if (clip(object, m)) clipEnds.push_back(object.clipDepth);
        continue;
      }
      if (object.visible) draw(object, m, Combine(color, object.color));
    }
    for (size_t i = 0; i < clipEnds.size(); ++i) painter_.PopClip();
  }

 private:
  // A shape-like character as the shape it shows now, with the bitmaps its fills name.
  struct Drawn {
    Shape morphed;
    const Shape* shape = nullptr;
    const std::map<uint16_t, CharacterIndex>* bitmaps = nullptr;
  };

  bool shapeOf(const DisplayObject& object, Drawn& out) const {
    const Character* c = movie_.character(object.character);
    if (!c) return false;
    if (const auto* s = std::get_if<ShapeCharacter>(c)) {
      out.shape = &s->shape;
      out.bitmaps = &s->bitmaps;
      return true;
    }
    if (const auto* m = std::get_if<MorphCharacter>(c)) {
      out.morphed = MorphAt(m->morph, object.ratio / 65535.0);
      out.shape = &out.morphed;
      out.bitmaps = &m->bitmaps;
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
    const auto* bitmaps = drawn.bitmaps;
    const Movie& movie = movie_;
    painter_.DrawShape(*drawn.shape, m, color, [bitmaps, &movie](uint16_t id) -> const Bitmap32* {
      auto it = bitmaps->find(id);
      return it == bitmaps->end() ? nullptr : movie.bitmap(it->second);
    });
  }

  // A clip layer: its shape's fills. A sprite as a clip masks with nothing of its own here.
  bool clip(const DisplayObject& object, const Matrix& m) {
    Drawn drawn;
    if (!shapeOf(object, drawn)) return false;
    painter_.PushClip(*drawn.shape, m);
    return true;
  }

  const Movie& movie_;
  Painter& painter_;
};

}  // namespace

Matrix StageToPixels(const TwipsRect& stage, int width, int height) {
  if (stage.width() <= 0 || stage.height() <= 0 || width <= 0 || height <= 0) return Matrix{0, 0, 0, 0, 0, 0};
  const double scale = std::min(width * 20.0 / stage.width(), height * 20.0 / stage.height()) / 20.0;
  const double offsetX = (width - stage.width() * scale) / 2, offsetY = (height - stage.height() * scale) / 2;
  return Matrix{scale, 0, 0, scale, offsetX - stage.xMin * scale, offsetY - stage.yMin * scale};
}

void RenderFrame(const Movie& movie, const TimelineState& root, const Matrix& stageToPixels, Painter& painter) {
  painter.Clear(movie.background());
  Walk(movie, painter).timeline(root, stageToPixels, ColorTransform{});
}

}  // namespace swf
