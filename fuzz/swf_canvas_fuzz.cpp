// Fuzzes the movie canvas with shapes made from the input: any styles, gradients, bitmap
// fills, matrices (infinite and not-a-number ones included), edges with extreme twips,
// strokes, colour transforms and clips pushed and popped in any order, on a small frame. The
// frame starts opaque and must stay opaque (source-over never makes a pixel see-through).

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "swf/swf_canvas.h"

namespace {

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | byte();
    return static_cast<int32_t>(v);
  }
  // Small twips mostly, with now and then any 32-bit value.
  int32_t twips() { return byte() < 16 ? int32() : static_cast<int16_t>(byte() << 8 | byte()) / 4; }
  // Any float, infinities and NaN included, or a plain small number.
  double number() {
    if (byte() < 32) {
      const uint32_t bits = static_cast<uint32_t>(int32());
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return f;
    }
    return static_cast<int8_t>(byte()) / 32.0;
  }
  swf::Rgba color() { return {byte(), byte(), byte(), byte()}; }

 private:
  const uint8_t* data_;
  size_t size_, at_ = 0;
};

swf::Matrix matrix(Bytes& in) {
  return {in.number(), in.number(), in.number(), in.number(), in.number() * 200, in.number() * 200};
}

swf::FillStyle fill(Bytes& in) {
  swf::FillStyle f;
  f.kind = static_cast<swf::FillStyle::Kind>(in.byte() % 5);
  f.color = in.color();
  f.matrix = matrix(in);
  const int stops = in.byte() % 18;  // past the format's 15 too
  for (int i = 0; i < stops; ++i) f.gradient.stops.push_back({in.byte(), in.color()});
  f.gradient.spread = static_cast<swf::Gradient::Spread>(in.byte() % 3);
  f.gradient.interpolation = static_cast<swf::Gradient::Interpolation>(in.byte() % 2);
  f.gradient.focalPoint = in.number();
  f.bitmapId = in.byte() % 4;
  f.repeat = in.byte() & 1;
  f.smooth = in.byte() & 1;
  return f;
}

std::vector<swf::Edge> edges(Bytes& in) {
  std::vector<swf::Edge> out;
  const int count = in.byte();
  int32_t x = in.twips(), y = in.twips();
  for (int i = 0; i < count && !in.empty(); ++i) {
    swf::Edge e{x, y, in.twips(), in.twips(), in.twips(), in.twips(), (in.byte() & 1) != 0};
    if (in.byte() < 200) {  // mostly a path that goes on from where it was
      x = e.x1;
      y = e.y1;
    } else {
      x = in.twips();
      y = in.twips();
    }
    out.push_back(e);
  }
  return out;
}

swf::Shape shape(Bytes& in) {
  swf::Shape s;
  for (int n = in.byte() % 4; n > 0; --n) s.fills.push_back(fill(in));
  for (int n = in.byte() % 3; n > 0; --n) {
    swf::LineStyle line;
    line.width = static_cast<uint16_t>(in.byte() << 8 | in.byte());
    line.color = in.color();
    line.startCap = static_cast<swf::LineStyle::Cap>(in.byte() % 3);
    line.endCap = static_cast<swf::LineStyle::Cap>(in.byte() % 3);
    line.join = static_cast<swf::LineStyle::Join>(in.byte() % 3);
    line.miterLimit = in.number() * 8;
    line.hasFill = in.byte() & 1;
    if (line.hasFill) line.fill = fill(in);
    s.lines.push_back(line);
  }
  for (int n = in.byte() % 4; n > 0; --n) s.fillPaths.push_back({in.byte() % 5u, edges(in)});
  for (int n = in.byte() % 3; n > 0; --n) s.strokePaths.push_back({in.byte() % 4u, edges(in)});
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  Bitmap32 target(1 + in.byte() % 64, 1 + in.byte() % 48, 0xFF102030u);
  Bitmap32 bitmap(1 + in.byte() % 4, 1 + in.byte() % 4);
  for (int i = 0; i < bitmap.width() * bitmap.height(); ++i) bitmap.data()[i] = static_cast<uint32_t>(in.int32());
  const Bitmap32 empty;
  const swf::BitmapLookup bitmaps = [&](uint16_t id) -> const Bitmap32* {
    return id == 1 ? &bitmap : id == 2 ? &empty : nullptr;
  };
  swf::Canvas canvas(target);
  for (int ops = 0; ops < 16 && !in.empty(); ++ops) {
    switch (in.byte() % 8) {
      case 0:
        canvas.PushClip(shape(in), matrix(in));
        break;
      case 1:
        canvas.PopClip();
        break;
      case 2: {
        swf::Rgba background = in.color();
        background.a = 255;
        canvas.Clear(background);
        break;
      }
      default: {
        const swf::Shape s = shape(in);
        const swf::Matrix m = matrix(in);
        const swf::ColorTransform color{in.number(), in.number(), in.number(), in.number(),
                                        in.number() * 64, in.number() * 64, in.number() * 64, in.number() * 64};
        canvas.DrawShape(s, m, color, bitmaps);
        break;
      }
    }
  }
  for (int i = 0; i < target.width() * target.height(); ++i) {
    if (target.data()[i] < 0xFF000000u) __builtin_trap();
  }
  return 0;
}
