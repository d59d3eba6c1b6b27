#pragma once

#include <windows.h>

// Input as a user gives it, through SendInput. Under Wine the pointer placed with SetCursorPos
// before a full-screen window shows stays where it was put; moves after that go through absolute
// SendInput moves (SetCursorPos no longer moves it then).
void placePointer(POINT at);
void movePointerTo(POINT at);
void pressKey(WORD virtualKey);  // down, then up
