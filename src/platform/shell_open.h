#pragma once

#include <string>

#include "platform/win32.h"

namespace platform {

// Opens an address or file with the shell's default action ("open"), as Explorer would. A
// request the shell cannot serve fails silently: false is returned and nothing is shown.
bool OpenWithShell(const std::wstring& address, HWND owner = nullptr, int showCommand = SW_SHOWNORMAL);

}  // namespace platform
