#include "swf/swf_render.h"

#include <algorithm>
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
    painter_.DrawShape(*drawn.shape, m, color,
                       [&movie, frame](uint16_t id) { return movie.bitmap(movie.bitmapAt(id, frame)); });
  }

  // A clip layer: its shape's fills. A sprite as a clip masks with nothing of its own here.
  bool clip(const DisplayObject& object, const Matrix& m) {
    Drawn drawn;
    if (!shapeOf(object, drawn)) return false;
    painter_.PushClip(*drawn.shape, m);
    return true;
  }

  const Movie& movie_;
  int mainFrame_;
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
  Walk(movie, root.frame(), painter).timeline(root, stageToPixels, ColorTransform{});
}

}  // namespace swf
