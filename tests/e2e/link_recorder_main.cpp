// Stands in for the browser in the exit-link tests: appends its own command line (UTF-8, one
// line) to the file that SSS_LINK_RECORD names, and ends at once.
#include <windows.h>

#include <string>

int wmain() {
  wchar_t file[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"SSS_LINK_RECORD", file, MAX_PATH)) return 1;
  const wchar_t* line = GetCommandLineW();
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  std::string text(bytes > 0 ? bytes - 1 : 0, '\0');
  if (bytes > 1) WideCharToMultiByte(CP_UTF8, 0, line, -1, text.data(), bytes, nullptr, nullptr);
  text += "\n";
  HANDLE out = CreateFileW(file, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(out);
  return 0;
}
