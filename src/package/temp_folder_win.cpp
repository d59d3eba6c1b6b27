/*
 * Gathers the candidate temporary folders, namely the History shell folder on NT 5 or later and
 * the system temp path, and hands them with a directory test to ChooseTempFolder, which makes the
 * choice.
 */
#include <windows.h>
#include <shlobj.h>

#include "package/temp_files.h"

namespace {

bool IsWindows2000OrLater() {
  OSVERSIONINFOEXW want{};
  want.dwOSVersionInfoSize = sizeof(want);
  want.dwMajorVersion = 5;
  want.dwPlatformId = VER_PLATFORM_WIN32_NT;
  DWORDLONG mask = 0;
  mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_PLATFORMID, VER_EQUAL);
  // Both conditions must hold: major version at least 5 and the NT platform. Any other system gets
  // false, and the History folder is then never queried.
  return VerifyVersionInfoW(&want, VER_MAJORVERSION | VER_PLATFORMID, mask) != FALSE;
}

std::wstring HistoryFolder() {
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_HISTORY, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return path;
}

std::wstring SystemTempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, path);
  // GetTempPathW returns the length without the terminator, or a larger required size when the
  // path does not fit, so zero or anything past MAX_PATH yields an empty string.
  return n > 0 && n <= MAX_PATH ? std::wstring(path, n) : std::wstring();
}

bool FolderExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::filesystem::path GetTempFolder() {
  const bool modern = IsWindows2000OrLater();
  return ChooseTempFolder(modern, modern ? HistoryFolder() : std::wstring(), SystemTempFolder(), FolderExists);
}
