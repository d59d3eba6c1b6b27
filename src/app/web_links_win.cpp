/*
 * Starts the exit link's browser. The Program Files folder read from the registry locates the
 * browser program, and explorer is used when that file is absent. The quoted command line runs in
 * a new process that is waited for within a limit. It goes to the shell instead when it is too
 * long or, by the version check, on systems before Windows 2000.
 */
#include <string>

#include "app/web_links.h"
#include "app/windows_version.h"
#include "platform/handles.h"
#include "platform/shell_open.h"

// The exit link: the browser program started with the address and waited for, or the shell.

std::wstring GetProgramFilesDir() {
  HKEY opened = nullptr;
  std::wstring value;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0, KEY_READ, &opened) ==
      ERROR_SUCCESS) {
    platform::RegKey key(opened);
    wchar_t text[MAX_PATH + 1] = {};
    // One character is held back from the byte count, so the zeroed buffer stays null-terminated
    // even when the stored string lacks a terminator.
    DWORD type = 0, bytes = sizeof(text) - sizeof(wchar_t);
    if (RegQueryValueExW(key.get(), L"ProgramFilesDir", nullptr, &type, reinterpret_cast<BYTE*>(text), &bytes) ==
            ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ))
      value = text;
  }
  return ProgramFilesFolder(value);
}

DWORD RunAndWait(const std::wstring& commandLine, WORD showWindow, DWORD waitLimitMs) {
  std::wstring buffer = commandLine;  // CreateProcessW may write into its command line
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = showWindow;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &info))
    return 0;
  platform::KernelHandle process(info.hProcess), thread(info.hThread);
  // The wait result is not checked: once the limit passes, the exit code read is STILL_ACTIVE
  // rather than the program's own.
  WaitForSingleObject(process.get(), waitLimitMs);
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  return code;
}

void OpenInBrowser(const std::wstring& address) {
  std::wstring browser = GetProgramFilesDir() + L"Internet Explorer\\iexplore.exe";
  if (GetFileAttributesW(browser.c_str()) == INVALID_FILE_ATTRIBUTES) browser = L"explorer";
  const std::wstring commandLine = BrowserCommandLine(browser, address);
  // Cut to the buffer, the address would name something else: the shell gets it whole.
  if (!FitsRunCommandLine(commandLine)) {
    platform::OpenWithShell(address);
    return;
  }
  RunAndWait(commandLine, SW_SHOWNORMAL, kBrowserWaitLimitMs);
}

void OpenExitLinkAddress(const std::wstring& address) {
  if (GetWindowsVersion() < wvWin2000)
    platform::OpenWithShell(address);
  else
    OpenInBrowser(address);
}
