// Fuzzes the movie reader and its timeline: the input is a whole movie file, as it arrives in an
// untrusted package. The movie is read, played for a few frames, and each frame walked as the
// renderer walks it (shapes, morphs at their ratio, sprites, clips, bitmap fills decoded).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "swf/swf_movie.h"
#include "swf/swf_render.h"
#include "swf/swf_timeline.h"

namespace {

// Touches what a canvas would read: every edge, and the bitmap of every bitmap fill.
class TouchingPainter : public swf::Painter {
 public:
  int depth = 0;
  void Clear(swf::Rgba) override {}
  void DrawShape(const swf::Shape& shape, const swf::Matrix&, const swf::ColorTransform&,
                 const swf::BitmapLookup& bitmaps) override {
    for (const swf::FillPath& p : shape.fillPaths) {
      if (p.style >= shape.fills.size()) std::abort();
      if (shape.fills[p.style].kind == swf::FillStyle::Kind::Bitmap) {
        const Bitmap32* b = bitmaps(shape.fills[p.style].bitmapId);
        if (b && (b->empty() || b->data()[b->width() * b->height() - 1] == 0x12345678u)) sum_ += 1;
      }
    }
    for (const swf::StrokePath& p : shape.strokePaths)
      if (p.style >= shape.lines.size()) std::abort();
  }
  void PushClip(std::span<const swf::ClipPart> parts) override {
    for (const swf::ClipPart& part : parts)
      if (!part.shape) std::abort();
    ++depth;
  }
  void PopClip() override {
    if (--depth < 0) std::abort();
  }

 private:
  int sum_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const std::unique_ptr<swf::Movie> movie = swf::Movie::Load(std::span<const uint8_t>(data, size), {}, 16u << 20);
    if (movie->timeline().frames.empty() || movie->memoryUsed() > (16u << 20)) std::abort();
    swf::TimelineState root(*movie, movie->timeline());
    root.Start();
    for (int frame = 0; frame < 8; ++frame) {
      TouchingPainter painter;
      swf::RenderFrame(*movie, root, swf::StageToPixels(movie->info().stage, 64, 48), painter);
      if (painter.depth != 0) std::abort();  // every clip pushed is popped
      root.Tick(true);
    }
  } catch (const swf::MovieError&) {
  }
  return 0;
}
