#pragma once

#include <string>

// The Windows releases the program tells apart where its behaviour differs. Callers compare the
// codes numerically: wvWin2000 or more means Windows 2000, XP or NT 6.x.
constexpr int wvUnknown = -1;
constexpr int wvWin95 = 0;
constexpr int wvWin98 = 1;
constexpr int wvWin98SE = 2;
constexpr int wvWinME = 3;
constexpr int wvWinNT4 = 4;
constexpr int wvWin2000 = 5;
constexpr int wvWinXP = 6;
constexpr int wvWinNT6 = 7;

// What the system's plain version query reports.
struct ReportedVersion {
  enum class Platform { Win32s, Windows9x, WindowsNT, Other };
  Platform platform = Platform::Other;
  unsigned major = 0;
  unsigned minor = 0;
  std::wstring servicePack;  // the query's service-pack text (szCSDVersion)
};

int classifyWindowsVersion(const ReportedVersion& version);

// The system's version query classified; wvUnknown when the query fails (Windows only).
int GetWindowsVersion();
