#include "platform/shell_open.h"

#include <shellapi.h>

namespace platform {

bool OpenWithShell(const std::wstring& address, HWND owner, int showCommand) {
  if (address.empty()) return false;
  // ShellExecute reports success as a value above 32.
  return reinterpret_cast<INT_PTR>(ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, showCommand)) > 32;
}

}  // namespace platform
