#pragma once

#include <string>

#include "platform/win32.h"

// The Program Files folder with a trailing backslash (a single backslash when unreadable).
std::wstring GetProgramFilesDir();

// Starts a program (the command line names it) in a new console with the show command, waits
// for it to end, at most `waitLimitMs`, and returns its exit code; 0 when it did not start.
DWORD RunAndWait(const std::wstring& commandLine, WORD showWindow, DWORD waitLimitMs = INFINITE);

// Opens the address with the browser program and waits for the browser to end (at most
// kBrowserWaitLimitMs). A command line too long for RunAndWait goes to the shell instead.
void OpenInBrowser(const std::wstring& address);

// The exit link: through the shell on systems before Windows 2000, else through the browser.
void OpenExitLinkAddress(const std::wstring& address);
