// The same file under a name ending in .exe runs as a full-screen presentation, whatever its
// command line says.
#include <gtest/gtest.h>

#include "player_process.h"
#include "protocol_expectations.h"
#include "windows_probe.h"

struct PresentationCase {
  const wchar_t* fileName;
  const wchar_t* arguments;
};

class Presentation : public testing::TestWithParam<PresentationCase> {};

TEST_P(Presentation, RunsFullScreenUnderAnExeName) {
  std::wstring copy = PlayerUnderTest::fromEnvironment().copyAs(GetParam().fileName);
  ASSERT_FALSE(copy.empty()) << "could not copy the player";
  {
    PlayerProcess run(copy, GetParam().arguments);
    HWND window = run.waitForVisibleWindow();
    ASSERT_TRUE(window) << "no window";
    EXPECT_EQ(run.visibleWindows().size(), 1u);
    expectFullScreenShow(window);
    expectScreenSaveCommandRefused(window);
    closeAndExpectCleanExit(run);
  }
  DeleteFileW(copy.c_str());
}

INSTANTIATE_TEST_SUITE_P(Names, Presentation,
                         testing::Values(PresentationCase{L"Slides.exe", L""}, PresentationCase{L"SLIDES.EXE", L"/c"},
                                         PresentationCase{L"Slides.ExE", L"/p 1234"}));
