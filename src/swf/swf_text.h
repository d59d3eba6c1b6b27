#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "swf/swf_shape.h"

// Fonts as glyph shapes, and static texts turned into one shape of glyphs.

namespace swf {

struct Font {
  std::vector<Shape> glyphs;  // each filled by its fill style 0
  double emSquare = 1024;     // glyph units per unit of text height
};

// DefineFont, DefineFont2 or DefineFont3 (by tag code), the body after the character id.
Font ReadDefineFont(std::span<const uint8_t> body, uint16_t tagCode);

// DefineText (version 1) or DefineText2 (2), the body after the character id: the glyphs of its
// records placed, scaled and coloured, the text's matrix applied. `font` finds a font by id (null
// when unknown: its glyphs are left out).
Shape ReadDefineText(std::span<const uint8_t> body, int version, const std::function<const Font*(uint16_t)>& font);

}  // namespace swf
