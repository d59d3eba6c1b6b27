#include "swf/swf_canvas.h"

#include <algorithm>
#include <vector>

#include "swf/swf_composite.h"
#include "swf/swf_paint.h"
#include "swf/swf_raster.h"
#include "swf/swf_stroke.h"

namespace swf {

namespace {

// Each clip holds a mask the size of the frame; deeper nesting than this (no real movie has
// it) leaves the further clips out instead of growing without bound.
constexpr size_t kMaxClips = 16;

void addEdges(const std::vector<Edge>& edges, const Matrix& toPixels, Rasterizer& raster) {
  for (const Edge& e : edges) {
    if (raster.full()) return;
    const Point p0 = apply(toPixels, e.x0, e.y0), p1 = apply(toPixels, e.x1, e.y1);
    if (e.curved) {
      raster.addQuad(p0, apply(toPixels, e.cx, e.cy), p1);
    } else {
      raster.addLine(p0, p1);
    }
  }
}

}  // namespace

struct Canvas::State {
  Rasterizer raster;
  std::vector<std::vector<uint8_t>> clips;  // coverage masks, the innermost last
  size_t clipsLeftOut = 0;                  // pushes beyond kMaxClips, still to be popped
  std::vector<uint32_t> shades;             // one run of paint colours

  // Sizes the buffers to the target; a new size drops the clips, which were for the old one.
  void fit(const Bitmap32& target) {
    if (raster.width() == target.width() && raster.height() == target.height()) return;
    raster.reset(target.width(), target.height());
    clips.clear();
    clipsLeftOut = 0;
  }

  void paint(Bitmap32& target, const Paint& paint) {
    const uint8_t* mask = clips.empty() ? nullptr : clips.back().data();
    const size_t width = target.width();
    raster.sweep([&](int y, int x, int count, uint8_t coverage) {
      uint32_t* dst = target.row(y) + x;
      const uint8_t* weights = mask ? mask + y * width + x : nullptr;
      if (paint.uniform()) {
        if (count == 1 && !weights) {  // most edge pixels: no call into the run blender
          *dst = blendPixel(*dst, paint.color(), coverage);
        } else {
          blendSolid(dst, paint.color(), count, coverage, weights);
        }
        return;
      }
      if (shades.size() < static_cast<size_t>(count)) shades.resize(count);
      paint.shade(x, y, count, shades.data());
      blendSpan(dst, shades.data(), count, coverage, weights);
    }, [&](int y, int first, int last) {
      // A shape's rows lie a frame's row apart: each row would wait for memory.
      const uint32_t* row = target.row(y);
      for (int x = first; x <= last; x += 16) __builtin_prefetch(row + x, 1);  // a cache line
      __builtin_prefetch(row + last, 1);
    });
  }
};

Canvas::Canvas(Bitmap32& target) : target_(target), state_(std::make_unique<State>()) {}

Canvas::~Canvas() = default;

void Canvas::Clear(Rgba background) {
  target_.fill(static_cast<uint32_t>(background.a) << 24 | background.r << 16 | background.g << 8 |
               background.b);
}

void Canvas::DrawShape(const Shape& shape, const Matrix& toPixels, const ColorTransform& color,
                       const BitmapLookup& bitmaps) {
  if (target_.empty()) return;
  State& s = *state_;
  s.fit(target_);
  const ColorTable table(color);
  for (const FillPath& path : shape.fillPaths) {
    if (path.style >= shape.fills.size()) continue;
    const auto paint = Paint::make(shape.fills[path.style], toPixels, table, bitmaps);
    if (!paint) continue;
    addEdges(path.edges, toPixels, s.raster);
    s.paint(target_, *paint);
  }
  for (const StrokePath& path : shape.strokePaths) {
    if (path.style >= shape.lines.size()) continue;
    const LineStyle& line = shape.lines[path.style];
    FillStyle solid;
    solid.color = line.color;
    const auto paint = Paint::make(line.hasFill ? line.fill : solid, toPixels, table, bitmaps);
    if (!paint) continue;
    const double width = strokeWidth(line, toPixels);
    for (const Polyline& polyline : strokePolylines(path.edges, toPixels)) {
      if (s.raster.full()) break;
      addStroke(polyline, width, line, s.raster);
    }
    s.paint(target_, *paint);
  }
}

void Canvas::PushClip(const Shape& clip, const Matrix& toPixels) {
  const ClipPart part{&clip, toPixels};
  PushClip(std::span<const ClipPart>(&part, 1));
}

void Canvas::PushClip(std::span<const ClipPart> parts) {
  State& s = *state_;
  s.fit(target_);
  if (s.clips.size() >= kMaxClips || s.clipsLeftOut > 0) {
    ++s.clipsLeftOut;
    return;
  }
  const size_t width = target_.width();
  std::vector<uint8_t> mask(width * target_.height(), 0);
  // Each fill path separately, added up: fills that share an edge leave no seam between them.
  for (const ClipPart& part : parts) {
    for (const FillPath& path : part.shape->fillPaths) {
      addEdges(path.edges, part.toPixels, s.raster);
      s.raster.sweep([&](int y, int x, int count, uint8_t coverage) {
        uint8_t* m = mask.data() + y * width + x;
        for (int i = 0; i < count; ++i) m[i] = static_cast<uint8_t>(std::min(255, m[i] + coverage));
      });
    }
  }
  if (!s.clips.empty()) {
    const std::vector<uint8_t>& outer = s.clips.back();
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>((mask[i] * outer[i] + 127) / 255);
  }
  s.clips.push_back(std::move(mask));
}

void Canvas::PopClip() {
  State& s = *state_;
  if (s.clipsLeftOut > 0) {
    --s.clipsLeftOut;
  } else if (!s.clips.empty()) {
    s.clips.pop_back();
  }
}

}  // namespace swf
