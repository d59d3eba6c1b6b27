#pragma once

#include <cstdint>
#include <vector>

#include "swf/swf_bits.h"
#include "swf/swf_file.h"
#include "swf/swf_shape.h"

// Reads the shape records of DefineShape 1-4 and of fonts' glyphs, and gathers their edges per
// fill style and per line style into a Shape.

namespace swf {

struct StyleSet {
  std::vector<FillStyle> fills;
  std::vector<LineStyle> lines;
};

// One record of a shape with its positions made absolute. A style change's indices count from 1
// within its style set (0 = none); `styleSet` is the set in force.
struct ShapeRecord {
  bool edge = false;
  Edge line;  // an edge
  // A style change:
  bool hasMove = false, hasFill0 = false, hasFill1 = false, hasLine = false;
  int32_t moveX = 0, moveY = 0;
  uint32_t fill0 = 0, fill1 = 0, lineStyle = 0;
  size_t styleSet = 0;
};

struct ShapeRecords {
  std::vector<StyleSet> styleSets;  // [0] the shape's own styles, then each set of new styles
  std::vector<ShapeRecord> records;
};

// The shape's version: 1..4 for DefineShape..DefineShape4 (colours with alpha from 3 on, line
// styles with caps and joins in 4); fonts' glyphs read as 1.
FillStyle ReadFillStyle(BitReader& in, int version);
StyleSet ReadStyles(BitReader& in, int version);

// The records after the style arrays: field widths, then records up to the end record.
// `withStyles`: new style sets may appear (DefineShape2 on; never in glyphs or morph end shapes).
// Failed reads leave the records read so far; the caller checks `in.ok()`.
void ReadShapeRecords(BitReader& in, int version, bool withStyles, ShapeRecords& out);

// The fills and strokes of the records: each fill's edges oriented for the non-zero rule.
Shape BuildShape(const ShapeRecords& records);

// A whole DefineShape 1-4 body after its character id: bounds and styles and records.
Shape ReadDefineShape(BitReader& in, int version);

}  // namespace swf
