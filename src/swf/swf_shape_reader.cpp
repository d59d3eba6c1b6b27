/*
 * Turns shape tag bodies into a Shape in two passes: ReadShapeRecords decodes the bit-packed
 * records into ShapeRecords with absolute positions and the style set in force, and BuildShape
 * replays them through ShapeBuilder. The builder concatenates all style sets into one list per
 * kind, maps each record's set-local index to a global one, and files each edge under its fill
 * styles and its current stroke. The version passed along decides colour width, count escapes and
 * line style layout.
 */
#include "swf/swf_shape_reader.h"

#include <algorithm>
#include <map>

#include "swf/swf_records.h"

namespace swf {

namespace {

constexpr size_t kMaxGradientStops = 15;

Rgba readColor(BitReader& in, int version) { return version >= 3 ? ReadRgba(in) : ReadRgb(in); }

Gradient readGradient(BitReader& in, int version, bool focal) {
  Gradient g;
  const uint8_t flags = in.u8();
  // The top two bits give the spread; the reserved value 3 is read as Repeat.
  g.spread = static_cast<Gradient::Spread>(std::min<int>(flags >> 6, 2));
  // Only interpolation mode 1 is linear RGB; every other value falls back to Normal.
  g.interpolation = (flags >> 4 & 3) == 1 ? Gradient::Interpolation::Linear : Gradient::Interpolation::Normal;
  const size_t count = flags & 0x0F;
  for (size_t i = 0; i < count && in.ok(); ++i) {
    GradientStop stop;
    stop.ratio = in.u8();
    stop.color = readColor(in, version);
    if (g.stops.size() < kMaxGradientStops) g.stops.push_back(stop);
  }
  // The focal point is 8.8 fixed point, clamped to -1..1: 128 reads as 0.5.
  if (focal) g.focalPoint = std::clamp(in.i16() / 256.0, -1.0, 1.0);
  return g;
}

LineStyle readLineStyle(BitReader& in, int version) {
  LineStyle line;
  line.width = in.u16();
  // Before version 4 a line style is only a width and a colour.
  if (version < 4) {
    line.color = readColor(in, version);
    return line;
  }
  const uint8_t first = in.u8(), second = in.u8();
  auto cap = [](int v) { return static_cast<LineStyle::Cap>(std::min(v, 2)); };
  line.startCap = cap(first >> 6);
  // Caps and join are two-bit fields; the reserved value 3 becomes the last enum value, a Square
  // cap or a Miter join.
  line.join = static_cast<LineStyle::Join>(std::min(first >> 4 & 3, 2));
  line.hasFill = (first >> 3) & 1;
  line.endCap = cap(second & 3);
  // The miter limit, 8.8 fixed point, is present only for miter joins, so reading it otherwise
  // would shift every later field.
  if (line.join == LineStyle::Join::Miter) line.miterLimit = in.u16() / 256.0;
  if (line.hasFill)
    line.fill = ReadFillStyle(in, version);
  else
    line.color = ReadRgba(in);
  return line;
}

size_t readCount(BitReader& in, int version) {
  size_t count = in.u8();
  // From version 2, 0xFF escapes to a 16-bit count; version 1 keeps 255 as it is.
  if (count == 0xFF && version >= 2) count = in.u16();
  return count;
}

// Gathers edges: fill paths per global fill index, stroke paths per run of one line style.
class ShapeBuilder {
 public:
  explicit ShapeBuilder(const ShapeRecords& r) {
    for (const StyleSet& set : r.styleSets) {
      fillBase_.push_back(shape_.fills.size());
      lineBase_.push_back(shape_.lines.size());
      shape_.fills.insert(shape_.fills.end(), set.fills.begin(), set.fills.end());
      shape_.lines.insert(shape_.lines.end(), set.lines.begin(), set.lines.end());
    }
  }

  void styleChange(const ShapeRecord& r, const ShapeRecords& all) {
    const size_t set = std::min(r.styleSet, all.styleSets.size() - 1);
    const StyleSet& styles = all.styleSets[set];
    // Indices count from 1 within the set, 0 or past the set's end giving kNone; fillBase_ makes
    // them global, so with a second set starting at 3, its fill 2 becomes index 4.
    auto fillIndex = [&](uint32_t i) { return i == 0 || i > styles.fills.size() ? kNone : fillBase_[set] + i - 1; };
    // set_ starts at 0, so records in the first set never reset the styles here.
    if (set != set_) {  // new styles: nothing of the old ones goes on
      set_ = set;
      fill0_ = fill1_ = line_ = kNone;
    }
    if (r.hasFill0) fill0_ = fillIndex(r.fill0);
    if (r.hasFill1) fill1_ = fillIndex(r.fill1);
    if (r.hasLine) line_ = r.lineStyle == 0 || r.lineStyle > styles.lines.size() ? kNone : lineBase_[set] + r.lineStyle - 1;
    // Every style change ends the current stroke, so the next edge with a line style opens a new
    // StrokePath.
    stroke_ = nullptr;  // a move or a new line style starts a new stroke
  }

  void edge(const Edge& e) {
    // The fill0 and fill1 sides take the edge in opposite directions, so each fill's edges wind
    // the same way round its own area.
    if (fill0_ != kNone) fills_[fill0_].push_back(reversed(e));
    if (fill1_ != kNone) fills_[fill1_].push_back(e);
    if (line_ != kNone) {
      if (!stroke_) {
        shape_.strokePaths.push_back({static_cast<uint32_t>(line_), {}});
        stroke_ = &shape_.strokePaths.back().edges;
      }
      stroke_->push_back(e);
    }
  }

  Shape finish() {
    // fills_ is a map, so fill paths come out in ascending global style index, not in order of
    // first use.
    for (auto& [style, edges] : fills_) {
      const FillStyle& fill = shape_.fills[style];
      // A gradient without stops gives no path.
      const bool paintable = fill.kind == FillStyle::Kind::Solid || fill.kind == FillStyle::Kind::Bitmap ||
                             !fill.gradient.stops.empty();
      if (paintable) shape_.fillPaths.push_back({static_cast<uint32_t>(style), std::move(edges)});
    }
    return std::move(shape_);
  }

 private:
  static constexpr size_t kNone = SIZE_MAX;
  static Edge reversed(Edge e) {
    std::swap(e.x0, e.x1);
    std::swap(e.y0, e.y1);
    return e;
  }

  Shape shape_;
  std::vector<size_t> fillBase_, lineBase_;
  std::map<size_t, std::vector<Edge>> fills_;
  size_t set_ = 0, fill0_ = kNone, fill1_ = kNone, line_ = kNone;
  std::vector<Edge>* stroke_ = nullptr;  // stays valid: strokePaths grows only when it is reset
};

}  // namespace

FillStyle ReadFillStyle(BitReader& in, int version) {
  FillStyle fill;
  const uint8_t type = in.u8();
  switch (type) {
    case 0x00:
      fill.color = readColor(in, version);
      break;
    case 0x10:
    case 0x12:
    case 0x13:
      fill.kind = type == 0x10 ? FillStyle::Kind::Linear : type == 0x12 ? FillStyle::Kind::Radial : FillStyle::Kind::FocalRadial;
      fill.matrix = ReadMatrix(in);
      fill.gradient = readGradient(in, version, type == 0x13);
      break;
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
      fill.kind = FillStyle::Kind::Bitmap;
      fill.bitmapId = in.u16();
      fill.matrix = ReadMatrix(in);
      // A set bit 0 means clipped, a set bit 1 means nearest: 0x41 is clipped and bilinear, 0x42
      // tiled and nearest.
      fill.repeat = (type & 1) == 0;
      fill.smooth = (type & 2) == 0;
      break;
    default:  // unknown: painted as nothing
      // A Linear fill with no stops, which finish() leaves out.
      fill.kind = FillStyle::Kind::Linear;
      break;
  }
  return fill;
}

StyleSet ReadStyles(BitReader& in, int version) {
  StyleSet set;
  const size_t fills = readCount(in, version);
  // The loop stops once the reader fails, so a damaged count does not keep reading.
  for (size_t i = 0; i < fills && in.ok(); ++i) set.fills.push_back(ReadFillStyle(in, version));
  const size_t lines = readCount(in, version);
  for (size_t i = 0; i < lines && in.ok(); ++i) set.lines.push_back(readLineStyle(in, version));
  return set;
}

void ReadShapeRecords(BitReader& in, int version, bool withStyles, ShapeRecords& out) {
  // Set 0 exists even when the caller gave none, so each record's set index has a set.
  if (out.styleSets.empty()) out.styleSets.emplace_back();
  in.align();
  // Widths of the fill and line indices; a new style set replaces them.
  int fillBits = static_cast<int>(in.ub(4)), lineBits = static_cast<int>(in.ub(4));
  int32_t x = 0, y = 0;
  size_t set = out.styleSets.size() - 1;
  while (in.ok()) {
    if (!in.flag()) {
      const uint32_t flags = in.ub(5);
      // Five zero bits after a zero type flag end the shape.
      if (flags == 0) break;  // end of shape
      ShapeRecord r;
      r.hasMove = flags & 1;
      r.hasFill0 = flags & 2;
      r.hasFill1 = flags & 4;
      r.hasLine = flags & 8;
      if (r.hasMove) {
        const int bits = static_cast<int>(in.ub(5));
        x = r.moveX = in.sb(bits);
        y = r.moveY = in.sb(bits);
      }
      if (r.hasFill0) r.fill0 = in.ub(fillBits);
      if (r.hasFill1) r.fill1 = in.ub(fillBits);
      if (r.hasLine) r.lineStyle = in.ub(lineBits);
      // Without withStyles the new-styles flag is ignored and nothing more is read.
      if ((flags & 16) && withStyles) {
        out.styleSets.push_back(ReadStyles(in, version));
        set = out.styleSets.size() - 1;
        fillBits = static_cast<int>(in.ub(4));
        lineBits = static_cast<int>(in.ub(4));
      }
      r.styleSet = set;
      // A record whose read failed is dropped.
      if (in.ok()) out.records.push_back(r);
      continue;
    }
    ShapeRecord r;
    r.edge = true;
    r.line.x0 = x;
    r.line.y0 = y;
    const bool straight = in.flag();
    // Edge field widths are stored minus 2: a stored 4 gives 6-bit fields.
    const int bits = static_cast<int>(in.ub(4)) + 2;
    if (straight) {
      int32_t dx = 0, dy = 0;
      // A general line carries both deltas; otherwise the next flag picks the axis, 1 giving dy
      // only.
      if (in.flag()) {
        dx = in.sb(bits);
        dy = in.sb(bits);
      } else if (in.flag()) {
        dy = in.sb(bits);
      } else {
        dx = in.sb(bits);
      }
      x += dx;
      y += dy;
    } else {
      r.line.curved = true;
      // Both curve deltas are relative, the control to the current point and the anchor to the
      // control: from (10, 0), deltas (5, 5) and (5, -5) give control (15, 5) and end (20, 0).
      r.line.cx = x + in.sb(bits);
      r.line.cy = y + in.sb(bits);
      x = r.line.cx + in.sb(bits);
      y = r.line.cy + in.sb(bits);
    }
    r.line.x1 = x;
    r.line.y1 = y;
    if (in.ok()) out.records.push_back(r);
  }
}

Shape BuildShape(const ShapeRecords& records) {
  ShapeBuilder builder(records);
  for (const ShapeRecord& r : records.records) {
    if (r.edge)
      builder.edge(r.line);
    else
      builder.styleChange(r, records);
  }
  return builder.finish();
}

Shape ReadDefineShape(BitReader& in, int version) {
  // The bounds are read only to step past them; the Shape keeps none.
  ReadRect(in);  // bounds
  if (version >= 4) {
    ReadRect(in);  // edge bounds
    in.u8();       // winding rule and stroke scaling flags
  }
  ShapeRecords records;
  records.styleSets.push_back(ReadStyles(in, version));
  // New style sets inside the records are allowed from DefineShape2 on.
  ReadShapeRecords(in, version, version >= 2, records);
  return BuildShape(records);
}

}  // namespace swf
