#pragma once

#include <vector>

#include "swf/swf_bits.h"
#include "swf/swf_shape_reader.h"

// Morph shapes: a start and an end shape with the same records, styles paired, drawn at the
// placement's ratio in between.

namespace swf {

struct MorphShape {
  StyleSet start, end;
  ShapeRecords startRecords;            // styles in startRecords.styleSets are unused
  std::vector<ShapeRecord> endRecords;  // edges and moves only
};

// DefineMorphShape (version 1) or DefineMorphShape2 (2), the body after the character id.
MorphShape ReadDefineMorphShape(BitReader& in, int version);

// The shape at `t` (0 = start, 1 = end; the placement's ratio / 65535).
Shape MorphAt(const MorphShape& morph, double t);

}  // namespace swf
