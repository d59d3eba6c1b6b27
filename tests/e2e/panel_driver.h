#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Finding and working the controls of the player's configuration panel, its about box and its
// playlist editor from the outside, by class and caption, with real input.

// The first child (any depth) of `window` of that class whose text is `text` (any text when
// empty); null when there is none.
HWND findControl(HWND window, const wchar_t* className, const std::wstring& text = L"");
std::vector<HWND> findControls(HWND window, const wchar_t* className);

// A control's text, read through WM_GETTEXT (an edit's contents too).
std::wstring controlText(HWND control);

// The control that has the keyboard focus in the window's thread; null when none has.
HWND focusedControl(HWND window);

// The middle of a control on the screen.
POINT centreOf(HWND control);
void clickControl(HWND control);

// The pages: the middle of the tab at `index` (tabs 76 design pixels wide, from the control's
// left), and a click there.
POINT tabCentre(HWND tabs, int index);
void clickTab(HWND tabs, int index);
// The caption of the page the panel shows now; empty when none shows.
std::wstring visiblePageCaption(HWND tabs);

// Sends WM_DPICHANGED as the system does when the window has moved to a monitor of that DPI: the
// suggested window rectangle lies in the window's own process. False when it could not be sent.
bool sendDpiChanged(HWND window, int dpi, const RECT& suggested);

// A top-level window of the process with that caption, once it shows.
HWND waitForTopLevel(DWORD processId, const std::wstring& caption, DWORD timeoutMs = 15000);

// The screen's pixels inside a window's rectangle, as rows of 0x00RRGGBB, and as a PNG file.
bool saveWindowPng(HWND window, const std::wstring& file);
bool saveScreenPng(const RECT& area, const std::wstring& file);  // an area of the screen
class ScreenShot;
bool savePng(const ScreenShot& shot, const std::wstring& file);
