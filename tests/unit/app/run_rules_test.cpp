/*
 * Tests the Windows version classification, the run mode taken from the state flags, the
 * presentation bar's position and the cursor counter steps.
 */
#include <gtest/gtest.h>

#include "app/run_state.h"
#include "app/windows_version.h"

TEST(WindowsVersion, ClassifiesTheReportedVersion) {
  using P = ReportedVersion::Platform;
  struct Case { P platform; unsigned major, minor; const wchar_t* sp; int expected; };
  // On 9x version 4.10, only the service-pack text " A " gives wvWin98SE among these cases; "A", "
  // B" and empty give wvWin98. NT 3.51 counts as NT4, while 5.2 and 10.0 count as unknown.
  for (Case c : {Case{P::Windows9x, 4, 0, L"", wvWin95}, {P::Windows9x, 4, 10, L" A ", wvWin98SE},
                 {P::Windows9x, 4, 10, L" B", wvWin98}, {P::Windows9x, 4, 10, L"A", wvWin98},
                 {P::Windows9x, 4, 10, L"", wvWin98}, {P::Windows9x, 4, 90, L"", wvWinME},
                 {P::Windows9x, 4, 20, L"", wvUnknown}, {P::WindowsNT, 3, 51, L"", wvWinNT4},
                 {P::WindowsNT, 4, 0, L"Service Pack 6", wvWinNT4}, {P::WindowsNT, 5, 0, L"", wvWin2000},
                 {P::WindowsNT, 5, 1, L"Service Pack 3", wvWinXP}, {P::WindowsNT, 5, 2, L"", wvUnknown},
                 {P::WindowsNT, 6, 0, L"", wvWinNT6}, {P::WindowsNT, 6, 3, L"", wvWinNT6},
                 {P::WindowsNT, 10, 0, L"", wvUnknown}, {P::Win32s, 4, 0, L"", wvUnknown},
                 {P::Other, 6, 1, L"", wvUnknown}}) {
    EXPECT_EQ(classifyWindowsVersion({c.platform, c.major, c.minor, c.sp}), c.expected)
        << c.major << "." << c.minor;
  }
}

TEST(RunState, ModeFollowsTheFlags) {
  TRunState s;
  EXPECT_EQ(s.runMode(), TRunMode::rmConfigure);
  s.ShowRunning = true;
  EXPECT_EQ(s.runMode(), TRunMode::rmSaver);
  // With both ShowRunning and PreviewMode set, the mode is preview.
  s.PreviewMode = true;
  EXPECT_EQ(s.runMode(), TRunMode::rmPreview);
  s = TRunState{};
  s.ShowRunning = s.PresentationMode = true;
  EXPECT_EQ(s.runMode(), TRunMode::rmPresentation);
  s = TRunState{};
  s.PasswordSettingMode = true;
  EXPECT_EQ(s.runMode(), TRunMode::rmPasswordSetting);
}

TEST(PresentationBar, CentredAndAboveTheBottom) {
  // x = (1024 - 193) / 2 = 415 and y = 768 - 41 - 20 = 707, so the bar sits 20 pixels above the
  // bottom.
  EXPECT_EQ(presentationBarPosition(1024, 768, 193, 41), (Point{415, 707}));
  EXPECT_EQ(presentationBarPosition(1920, 1080, 193, 41), (Point{863, 1019}));
  // (100 - 193) / 2 = -46.5 becomes -46.
  EXPECT_EQ(presentationBarPosition(100, 50, 193, 41), (Point{-46, -11}));  // halves toward zero
}

TEST(CursorVisibility, OneCounterStepPerChange) {
  CursorVisibility cursor;
  // Each call returns the counter step it takes: 0 when nothing changes, 1 to show and -1 to hide.
  EXPECT_EQ(cursor.request(false), 0);  // starts hidden
  EXPECT_EQ(cursor.request(true), 1);
  EXPECT_EQ(cursor.request(true), 0);
  EXPECT_EQ(cursor.request(false), -1);
  EXPECT_EQ(cursor.request(false), 0);
}
