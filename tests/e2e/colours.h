#pragma once

// Colours on screen as the end-to-end tests compare them.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "e2e_packages.h"

inline COLORREF colorOf(e2e::Colour c) { return RGB(c.r, c.g, c.b); }

// "#RRGGBB", for failure messages.
inline std::string describe(COLORREF c) {
  char text[32];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

// Within `tolerance` on every channel (JPEG, video conversion and blending round).
inline bool closeTo(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
