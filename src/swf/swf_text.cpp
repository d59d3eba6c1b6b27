/*
 * Reads font glyph tables into shapes and lays static text records out as one shape.
 * ReadDefineFont finds each glyph's byte range from an offset table and parses it with readGlyph
 * into a shape whose single fill is left for the text to colour. ReadDefineText walks the text
 * records, each of which may change the font, colour, pen position and height. It adds one fill
 * style per record and copies each glyph's edges through a matrix that scales by height over the
 * font's em square, moves to the pen and then applies the text matrix.
 */
#include "swf/swf_text.h"

#include <cmath>

#include "swf/swf_bits.h"
#include "swf/swf_file.h"
#include "swf/swf_records.h"
#include "swf/swf_shape_reader.h"

namespace swf {

namespace {

Shape readGlyph(std::span<const uint8_t> bytes) {
  BitReader in(bytes);
  ShapeRecords records;
  StyleSet styles;
  styles.fills.emplace_back();  // the glyph's one fill, coloured by the text
  records.styleSets.push_back(styles);
  ReadShapeRecords(in, 1, false, records);
  return BuildShape(records);
}

// Picks the x row (a, c, tx) or the y row (b, d, ty) of the matrix and rounds to the nearest
// integer, because edges hold integer coordinates.
int32_t apply(const Matrix& m, double x, double y, bool forX) {
  return static_cast<int32_t>(std::lround(forX ? m.a * x + m.c * y + m.tx : m.b * x + m.d * y + m.ty));
}

Edge transformed(const Edge& e, const Matrix& m) {
  Edge out = e;
  out.x0 = apply(m, e.x0, e.y0, true);
  out.y0 = apply(m, e.x0, e.y0, false);
  out.x1 = apply(m, e.x1, e.y1, true);
  out.y1 = apply(m, e.x1, e.y1, false);
  out.cx = apply(m, e.cx, e.cy, true);
  out.cy = apply(m, e.cx, e.cy, false);
  return out;
}

}  // namespace

Font ReadDefineFont(std::span<const uint8_t> body, uint16_t tagCode) {
  Font font;
  BitReader in(body);
  size_t tableStart = 0;
  std::vector<size_t> offsets;
  if (tagCode == tag::DefineFont) {
    const size_t first = in.u16();
    // In DefineFont the first offset is also the table's byte length, so the glyph count is first
    // / 2; for example, first = 10 gives 5 glyphs, and only the last 4 offsets are read.
    for (size_t i = 0; i < first / 2; ++i) offsets.push_back(i == 0 ? first : in.u16());
  } else {
    const uint8_t flags = in.u8();
    in.u8();               // language
    in.skip(in.u8());      // name
    const size_t count = in.u16();
    // DefineFont2 and DefineFont3 offsets count from the start of the table, just after the glyph
    // count.
    tableStart = in.position();
    const bool wide = flags & 0x08;
    for (size_t i = 0; i < count && in.ok(); ++i) offsets.push_back(wide ? in.u32() : in.u16());
    if (tagCode == tag::DefineFont3) font.emSquare = 20480;
  }
  if (!in.ok()) return font;
  for (size_t i = 0; i < offsets.size(); ++i) {
    const size_t start = tableStart + offsets[i];
    // The last glyph runs to the end of the body; an empty or out-of-range span gives an empty
    // shape, so glyph indices stay aligned.
    const size_t end = i + 1 < offsets.size() ? tableStart + offsets[i + 1] : body.size();
    font.glyphs.push_back(start < end && end <= body.size() ? readGlyph(body.subspan(start, end - start)) : Shape{});
  }
  return font;
}

Shape ReadDefineText(std::span<const uint8_t> body, int version, const std::function<const Font*(uint16_t)>& fontOf) {
  BitReader in(body);
  ReadRect(in);
  const Matrix textMatrix = ReadMatrix(in);
  const int glyphBits = in.u8(), advanceBits = in.u8();
  Shape text;
  const Font* font = nullptr;
  Rgba color;
  double x = 0, y = 0, height = 0;
  while (in.ok()) {
    const uint8_t flags = in.u8();
    // A zero flags byte ends the records.
    if (flags == 0 || !in.ok()) break;
    if (flags & 0x08) font = fontOf(in.u16());
    if (flags & 0x04) color = version >= 2 ? ReadRgba(in) : ReadRgb(in);
    if (flags & 0x01) x = in.i16();
    if (flags & 0x02) y = in.i16();
    if (flags & 0x08) height = in.u16();
    const int count = in.u8();
    FillStyle fill;
    fill.color = color;
    // Each record gets its own fill holding the colour current at that record, indexed by the fill
    // count before the push.
    const uint32_t style = static_cast<uint32_t>(text.fills.size());
    text.fills.push_back(fill);
    for (int i = 0; i < count && in.ok(); ++i) {
      const uint32_t index = in.ub(glyphBits);
      const int32_t advance = in.sb(advanceBits);
      if (font && index < font->glyphs.size()) {
        // For example, height 240 over an em square of 1024 gives a scale of about 0.234.
        const double scale = height / font->emSquare;
        const Matrix place = Multiply(textMatrix, Matrix{scale, 0, 0, scale, x, y});
        for (const FillPath& path : font->glyphs[index].fillPaths) {
          FillPath placed{style, {}};
          for (const Edge& e : path.edges) placed.edges.push_back(transformed(e, place));
          text.fillPaths.push_back(std::move(placed));
        }
      }
      // The pen advances even for a glyph that is skipped, so the glyphs after it keep their
      // places.
      x += advance;
    }
  }
  return text;
}

}  // namespace swf
