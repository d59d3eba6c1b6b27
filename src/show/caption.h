#pragma once

#include <string>

#include "core/bitmap32.h"
#include "core/color.h"
#include "core/rect.h"

namespace show {

// Style bits of a caption font.
enum CaptionStyleBits { kUnderline = 1, kBold = 2, kItalic = 4, kStrikeOut = 8 };

// One caption to draw: text (package ANSI text, line breaks honoured), font, colours, anchor.
struct CaptionText {
  std::string text;
  WinColor fontColor = 0;
  WinColor boxColor = 0;
  std::string fontName;  // empty: "Verdana"
  int fontSize = 10;     // points
  int styleBits = 0;
  int marginX = 0;
  int marginY = 0;
  int position = 0;      // anchor code
  bool transparent = true;
  bool multiLine = false;
  bool shadow = false;
};

inline constexpr char kDefaultCaptionFont[] = "Verdana";

// Draws the caption anti-aliased into the bitmap and returns the text block's rectangle.
// Platform text drawing: defined for Windows only.
Rect DrawCaptionText(Bitmap32& bitmap, const CaptionText& caption);

}  // namespace show
