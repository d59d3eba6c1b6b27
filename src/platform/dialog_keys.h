#pragma once

#include <functional>

#include "platform/win32.h"

namespace platform {

// Top-level windows whose controls follow the keys of a Windows dialog: Tab and Shift+Tab, the
// "&" mnemonics, Enter (the default button) and Esc (IDCANCEL), arrows inside radio groups, and
// Ctrl+Tab / Ctrl+Shift+Tab through the pages of `pages`, a tab control (optional).
void enableDialogKeys(HWND root, HWND pages = nullptr);
// Called before the window is destroyed.
void disableDialogKeys(HWND root);

// For the message loop: true when the message belonged to such a window and has been handled
// (translated and dispatched) by the dialog keyboard.
bool translateDialogKeys(MSG& message);

// Shows `dialog` (made visible by `show`) modally over `owner` and runs messages until `ended`
// holds; the owner is disabled meanwhile and active again afterwards. A quit request ends the
// loop and is passed on to the outer loop.
void runModal(HWND dialog, HWND owner, const std::function<void()>& show, const std::function<bool()>& ended);

}  // namespace platform
