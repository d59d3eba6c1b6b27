#pragma once

#include <string>

#include "core/rect.h"

// The rules of the exit link and the exit banner, apart from the system calls.

// The longest command line a program is started with (the buffer of RunAndWait holds 512
// characters); a longer one is not cut but handed to the shell's default action instead.
inline constexpr size_t kMaxRunCommandLine = 512;
// The exit link's browser is waited for at most this long, so that a browser left open does not
// keep the ended screen saver in memory.
inline constexpr unsigned long kBrowserWaitLimitMs = 2 * 60 * 1000;

inline bool FitsRunCommandLine(const std::wstring& commandLine) { return commandLine.size() <= kMaxRunCommandLine; }

// One command-line argument as programs split their command lines: in double quotes, with the
// quotes inside and the backslashes before them escaped.
std::wstring QuoteArgument(const std::wstring& argument);

// The browser's path in quotes, a blank, and the address as one quoted argument.
std::wstring BrowserCommandLine(const std::wstring& browser, const std::wstring& address);

// The Program Files folder as read from the registry, ending with a backslash (a single
// backslash when the value could not be read).
std::wstring ProgramFilesFolder(std::wstring value);

// Where the exit banner's window goes: centred by integer halving (toward zero). A picture larger
// than the screen is fitted into it, its aspect kept.
Rect ExitBannerBounds(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight);
