#pragma once

// What the test movie control and the tests that look at it share.

#include <windows.h>
#include <oaidl.h>  // DISPID, also where windows.h is lean

namespace testcontrol {

// It answers the movie control's class id, as any stand-in for that control must.
inline constexpr CLSID kClassId = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

inline constexpr DISPID kMovie = 102, kPlaying = 125, kMenu = 135;

// The checkerboard it draws: squares of this size from its window's top-left corner, colour 0 first.
inline constexpr int kSquareSize = 8;
inline constexpr COLORREF kSquareColour0 = RGB(250, 30, 200);
inline constexpr COLORREF kSquareColour1 = RGB(30, 200, 250);

}  // namespace testcontrol
