#include "platform/system_library.h"

namespace platform {

std::wstring systemDirectory() {
  wchar_t buffer[MAX_PATH];
  UINT length = GetSystemDirectoryW(buffer, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring directory(buffer, length);
  if (directory.back() != L'\\') directory += L'\\';
  return directory;
}

Module loadSystemLibrary(const wchar_t* fileName) {
  std::wstring directory = systemDirectory();
  if (directory.empty()) return Module();
  // No "cannot find" message box from the system for a library that is simply absent.
  UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  Module module(LoadLibraryExW((directory + fileName).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  SetErrorMode(previousMode);
  return module;
}

}  // namespace platform
