/*
 * Reads a morph shape tag into paired start and end styles and records, and builds the
 * interpolated Shape at a given ratio. The reader fills the start and end style lists side by side
 * so their indices match. It then reads the start records and, from the offset the tag gives, the
 * end records. MorphAt blends each style pair and walks the start records, pairing each with the
 * next end record. It then rejoins edge ends that rounding split and hands the records to
 * BuildShape.
 */
#include "swf/swf_morph.h"

#include <algorithm>
#include <cmath>

#include "swf/swf_records.h"

namespace swf {

namespace {

// Each fill is stored as start then end field by field, so both styles are filled in one pass.
void readMorphFill(BitReader& in, FillStyle& start, FillStyle& end) {
  const uint8_t type = in.u8();
  switch (type) {
    case 0x00:
      start.color = ReadRgba(in);
      end.color = ReadRgba(in);
      break;
    case 0x10:
    case 0x12:
    case 0x13: {
      // 0x10 is linear; 0x12 and 0x13 are both taken as radial.
      start.kind = end.kind = type == 0x10 ? FillStyle::Kind::Linear : FillStyle::Kind::Radial;
      start.matrix = ReadMatrix(in);
      end.matrix = ReadMatrix(in);
      const size_t count = in.u8();  // a whole byte here; the painter takes up to 15 stops
      for (size_t i = 0; i < count && in.ok(); ++i) {
        GradientStop s, e;
        s.ratio = in.u8();
        s.color = ReadRgba(in);
        e.ratio = in.u8();
        e.color = ReadRgba(in);
        // Stops past 15 are still read so the reader stays aligned, but both lists drop them, so
        // the two stay the same length.
        if (start.gradient.stops.size() == 15) continue;
        start.gradient.stops.push_back(s);
        end.gradient.stops.push_back(e);
      }
      break;
    }
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
      start.kind = end.kind = FillStyle::Kind::Bitmap;
      start.bitmapId = end.bitmapId = in.u16();
      start.matrix = ReadMatrix(in);
      end.matrix = ReadMatrix(in);
      // Bit 0 clear means repeating and bit 1 clear means smoothed: 0x40 repeats smoothed, 0x43
      // neither.
      start.repeat = end.repeat = (type & 1) == 0;
      start.smooth = end.smooth = (type & 2) == 0;
      break;
    default:
      start.kind = end.kind = FillStyle::Kind::Linear;  // no stops: painted as nothing
      break;
  }
}

// Version 2 adds cap, join and fill flags; a filled line reads a fill pair and no colour pair.
void readMorphLine(BitReader& in, int version, LineStyle& start, LineStyle& end) {
  start.width = in.u16();
  end.width = in.u16();
  if (version >= 2) {
    const uint8_t first = in.u8(), second = in.u8();
    // Field values above 2 are clamped to 2 before the enum cast.
    start.startCap = end.startCap = static_cast<LineStyle::Cap>(std::min(first >> 6, 2));
    start.join = end.join = static_cast<LineStyle::Join>(std::min(first >> 4 & 3, 2));
    start.hasFill = end.hasFill = (first >> 3) & 1;
    start.endCap = end.endCap = static_cast<LineStyle::Cap>(std::min(second & 3, 2));
    // The miter limit is present only for miter joins, in 8.8 fixed point.
    if (start.join == LineStyle::Join::Miter) start.miterLimit = end.miterLimit = in.u16() / 256.0;
    if (start.hasFill) {
      readMorphFill(in, start.fill, end.fill);
      return;
    }
  }
  start.color = ReadRgba(in);
  end.color = ReadRgba(in);
}

size_t readCount(BitReader& in) {
  size_t count = in.u8();
  // A count of 0xFF escapes to a 16-bit count that follows.
  if (count == 0xFF) count = in.u16();
  return count;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Rounds half away from zero: from 0 to 3 at t = 0.5 gives 1.5, then 2.
int32_t lerpI(int32_t a, int32_t b, double t) { return static_cast<int32_t>(std::lround(lerp(a, b, t))); }
uint8_t lerpU8(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(lerp(a, b, t))); }

Rgba lerpColor(Rgba a, Rgba b, double t) {
  return {lerpU8(a.r, b.r, t), lerpU8(a.g, b.g, t), lerpU8(a.b, b.b, t), lerpU8(a.a, b.a, t)};
}

Matrix lerpMatrix(const Matrix& a, const Matrix& b, double t) {
  return {lerp(a.a, b.a, t), lerp(a.b, b.b, t), lerp(a.c, b.c, t), lerp(a.d, b.d, t), lerp(a.tx, b.tx, t), lerp(a.ty, b.ty, t)};
}

FillStyle lerpFill(const FillStyle& a, const FillStyle& b, double t) {
  // The kind, bitmap id, repeat and smooth come from the start style. Stops beyond the shorter
  // list keep the start's values.
  FillStyle f = a;
  f.color = lerpColor(a.color, b.color, t);
  f.matrix = lerpMatrix(a.matrix, b.matrix, t);
  for (size_t i = 0; i < f.gradient.stops.size() && i < b.gradient.stops.size(); ++i) {
    f.gradient.stops[i].ratio = lerpU8(a.gradient.stops[i].ratio, b.gradient.stops[i].ratio, t);
    f.gradient.stops[i].color = lerpColor(a.gradient.stops[i].color, b.gradient.stops[i].color, t);
  }
  return f;
}

// A straight edge as a curve, so that it pairs with a curved one.
Edge asCurve(Edge e) {
  // A midpoint control keeps the edge straight: (0,0)-(10,0) gets control (5,0).
  if (!e.curved) {
    e.cx = (e.x0 + e.x1) / 2;
    e.cy = (e.y0 + e.y1) / 2;
    e.curved = true;
  }
  return e;
}

Edge lerpEdge(const Edge& a, const Edge& b, double t) {
  // Two straight edges stay straight; if either is curved, both are blended as curves.
  if (!a.curved && !b.curved)
    return {lerpI(a.x0, b.x0, t), lerpI(a.y0, b.y0, t), lerpI(a.x1, b.x1, t), lerpI(a.y1, b.y1, t), 0, 0, false};
  const Edge ca = asCurve(a), cb = asCurve(b);
  return {lerpI(ca.x0, cb.x0, t), lerpI(ca.y0, cb.y0, t), lerpI(ca.x1, cb.x1, t), lerpI(ca.y1, cb.y1, t),
          lerpI(ca.cx, cb.cx, t), lerpI(ca.cy, cb.cy, t), true};
}

}  // namespace

MorphShape ReadDefineMorphShape(BitReader& in, int version) {
  MorphShape morph;
  // The start and end bounds, and for version 2 the edge bounds and a flags byte, are read over.
  ReadRect(in);
  ReadRect(in);
  if (version >= 2) {
    ReadRect(in);
    ReadRect(in);
    in.u8();
  }
  const uint32_t offset = in.u32();
  // The offset counts from just after its own field, so the end records' position is fixed before
  // the styles are read.
  const size_t endStart = in.position() + offset;
  const size_t fills = readCount(in);
  for (size_t i = 0; i < fills && in.ok(); ++i) {
    morph.start.fills.emplace_back();
    morph.end.fills.emplace_back();
    readMorphFill(in, morph.start.fills.back(), morph.end.fills.back());
  }
  const size_t lines = readCount(in);
  for (size_t i = 0; i < lines && in.ok(); ++i) {
    morph.start.lines.emplace_back();
    morph.end.lines.emplace_back();
    readMorphLine(in, version, morph.start.lines.back(), morph.end.lines.back());
  }
  morph.startRecords.styleSets.push_back(morph.start);
  ReadShapeRecords(in, 3, false, morph.startRecords);
  // A damaged start, or an offset pointing back into it, leaves endRecords empty, and MorphAt then
  // pairs no edges.
  if (!in.ok() || endStart < in.position()) return morph;
  in.skip(endStart - in.position());
  ShapeRecords end;
  // The end records' own style changes go into this scratch set and are dropped.
  ReadShapeRecords(in, 3, false, end);
  morph.endRecords = std::move(end.records);
  return morph;
}

Shape MorphAt(const MorphShape& morph, double t) {
  // Ratios outside 0..1 give the start or end shape.
  t = std::clamp(t, 0.0, 1.0);
  ShapeRecords out;
  StyleSet styles;
  for (size_t i = 0; i < morph.start.fills.size(); ++i)
    styles.fills.push_back(lerpFill(morph.start.fills[i], morph.end.fills[i], t));
  for (size_t i = 0; i < morph.start.lines.size(); ++i) {
    LineStyle line = morph.start.lines[i];
    const LineStyle& end = morph.end.lines[i];
    line.width = static_cast<uint16_t>(lerpI(line.width, end.width, t));
    line.color = lerpColor(line.color, end.color, t);
    // Width and colour are blended either way; a filled line also blends its fill.
    if (line.hasFill) line.fill = lerpFill(line.fill, end.fill, t);
    styles.lines.push_back(line);
  }
  out.styleSets.push_back(std::move(styles));

  // The end shape's records follow the start's: moves pair with moves, edges with edges.
  const std::vector<ShapeRecord>& ends = morph.endRecords;
  size_t j = 0;
  int32_t endX = 0, endY = 0;
  // Consumes the next end record only if it is not an edge, taking its move as the end pen when it
  // has one.
  auto takeEndMove = [&] {
    if (j < ends.size() && !ends[j].edge) {
      if (ends[j].hasMove) endX = ends[j].moveX, endY = ends[j].moveY;
      ++j;
    }
  };
  for (const ShapeRecord& r : morph.startRecords.records) {
    ShapeRecord m = r;
    // Every record points at the single blended style set.
    m.styleSet = 0;
    if (!r.edge) {
      if (r.hasMove) {
        takeEndMove();
        m.moveX = lerpI(r.moveX, endX, t);
        m.moveY = lerpI(r.moveY, endY, t);
      }
      out.records.push_back(m);
      continue;
    }
    // A non-edge end record ahead of an edge is skipped so that edges pair with edges.
    takeEndMove();
    if (j >= ends.size()) break;  // the end shape has fewer edges: stop where the pairs end
    m.line = lerpEdge(r.line, ends[j].line, t);
    // The end edge's end point becomes the end pen for a later start move whose end partner has no
    // position.
    endX = ends[j].line.x1;
    endY = ends[j].line.y1;
    ++j;
    out.records.push_back(m);
  }
  // Rounding may leave an interpolated edge a twip off its neighbour's end: join them up.
  int32_t penX = 0, penY = 0;
  for (ShapeRecord& r : out.records) {
    if (!r.edge) {
      if (r.hasMove) penX = r.moveX, penY = r.moveY;
      continue;
    }
    // E.g. an edge ending at x 101 after rounding, followed by one starting at 100: the second is
    // made to start at 101.
    r.line.x0 = penX;
    r.line.y0 = penY;
    penX = r.line.x1;
    penY = r.line.y1;
  }
  return BuildShape(out);
}

}  // namespace swf
