#pragma once

#include "platform/win32.h"

namespace platform {

// Dots per inch of the monitor a window is on (96 at 100 % scaling); the system's value where
// the per-window query is missing.
int WindowDpi(HWND window);

}  // namespace platform
