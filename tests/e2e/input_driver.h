#pragma once

#include <windows.h>

#include <string>

// Input as a user gives it, through SendInput. Under Wine the pointer placed with SetCursorPos
// before a full-screen window shows stays where it was put; moves after that go through absolute
// SendInput moves (SetCursorPos no longer moves it then).
void placePointer(POINT at);
void movePointerTo(POINT at);
void pressKey(WORD virtualKey);  // down, then up

// A left click at a screen point: the pointer moves there, then the button goes down and up.
void clickAt(POINT at);
// A left click whose button stays down `heldMs`, as a person's often does: the program's timers
// tick while it is down.
void heldClickAt(POINT at, DWORD heldMs);
// A right click at a screen point, reached by an absolute move only (over a full-screen window).
void rightClickAt(POINT at);
// Typed characters, as the keyboard would give them.
void typeText(const std::wstring& text);
// A key pressed while `modifier` (VK_CONTROL, VK_SHIFT) is held.
void pressKeyWith(WORD modifier, WORD virtualKey);
