#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/swf_writer.h"
#include "native_jpeg.h"
#include "swf/swf_movie.h"
#include "swf/swf_render.h"

// Shared by the movie reader's tests: loading our own movies, and a painter that records what a
// frame paints.

inline std::unique_ptr<swf::Movie> loadMovie(const fixtures::Bytes& file) {
  return swf::Movie::Load(file, [](std::span<const uint8_t> b) { return DecodeJpegNative(b); });
}

// Twice the area a straight edge sweeps to the left of a point's column: summed over a fill's
// edges, the winding number at (x, y) times two, sign included. Curves count by their chord.
inline int windingAt(const std::vector<swf::Edge>& edges, double x, double y) {
  int winding = 0;
  for (const swf::Edge& e : edges) {
    if ((e.y0 <= y) == (e.y1 <= y)) continue;
    const double t = (y - e.y0) / static_cast<double>(e.y1 - e.y0);
    if (e.x0 + t * (e.x1 - e.x0) > x) winding += e.y1 > e.y0 ? 1 : -1;
  }
  return winding;
}

struct Painted {
  std::string what;  // "shape", "clip", "pop", "clear"
  swf::Shape shape;
  swf::Matrix matrix;
  swf::ColorTransform color;
  const Bitmap32* firstBitmap = nullptr;  // the bitmap the shape's first bitmap fill finds
};

class RecordingPainter : public swf::Painter {
 public:
  std::vector<Painted> calls;
  std::vector<Painted> clipParts;  // every clip's shapes, in order
  swf::Rgba background;

  void Clear(swf::Rgba c) override {
    background = c;
    calls.push_back({"clear", {}, {}, {}, nullptr});
  }
  void DrawShape(const swf::Shape& s, const swf::Matrix& m, const swf::ColorTransform& c,
                 const swf::BitmapLookup& bitmaps) override {
    const Bitmap32* bitmap = nullptr;
    for (const swf::FillStyle& f : s.fills)
      if (f.kind == swf::FillStyle::Kind::Bitmap) {
        bitmap = bitmaps(f.bitmapId);
        break;
      }
    calls.push_back({"shape", s, m, c, bitmap});
  }
  void PushClip(std::span<const swf::ClipPart> parts) override {
    for (const swf::ClipPart& part : parts) clipParts.push_back({"part", *part.shape, part.toPixels, {}, nullptr});
    calls.push_back({"clip", parts.empty() ? swf::Shape{} : *parts[0].shape, parts.empty() ? swf::Matrix{} : parts[0].toPixels, {}, nullptr});
  }
  void PopClip() override { calls.push_back({"pop", {}, {}, {}, nullptr}); }

  std::vector<Painted> shapes() const {
    std::vector<Painted> out;
    for (const Painted& p : calls)
      if (p.what == "shape") out.push_back(p);
    return out;
  }
  std::string sequence() const {
    std::string s;
    for (const Painted& p : calls) s += (s.empty() ? "" : " ") + p.what;
    return s;
  }
};

inline swf::Rgba firstFillColor(const Painted& p) { return p.shape.fills.empty() ? swf::Rgba{} : p.shape.fills[0].color; }
