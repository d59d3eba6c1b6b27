// The same file under a name ending in .exe runs as a full-screen presentation, whatever its
// command line says.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "e2e_packages.h"
#include "input_driver.h"
#include "player_process.h"
#include "protocol_expectations.h"
#include "settings_key.h"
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

// The presentation's control bar, driven as a user drives it.
namespace {

const e2e::PackageSpec& kPresentationPackage = e2e::kPresentation;

// The item whose colour the centre of the screen shows, or -1.
int itemOnScreen() {
  const RECT screen = screenRect();
  const COLORREF centre = screenPixel(screen.right / 2, screen.bottom / 2);
  for (size_t i = 0; i < kPresentationPackage.pictures.size(); ++i) {
    const e2e::Colour c = kPresentationPackage.pictures[i].colour;
    if (centre == RGB(c.r, c.g, c.b)) return static_cast<int>(i);
  }
  return -1;
}

int following(int item, int step) {
  const int n = static_cast<int>(kPresentationPackage.pictures.size());
  return ((item + step) % n + n) % n;
}

bool barShowing(HWND bar) { return IsWindowVisible(bar) != FALSE; }

// The bar's buttons from left to right: play, pause, back, next, close.
std::vector<HWND> barButtons(HWND bar) {
  std::vector<HWND> buttons;
  for (HWND child = GetWindow(bar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) buttons.push_back(child);
  std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) { return windowRect(a).left < windowRect(b).left; });
  return buttons;
}

POINT centreOf(HWND window) {
  const RECT r = windowRect(window);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The pointer moves onto the button, which shows the bar, and clicks once the bar is there.
void clickButton(HWND bar, HWND button) {
  movePointerTo(centreOf(button));
  pollUntil([&] { return barShowing(bar); }, 3000);
  clickAt(centreOf(button));
}

}  // namespace

TEST(PresentationBar, ShowsOnAMoveAndItsButtonsPauseStepPlayAndClose) {
  const std::wstring copy = PlayerUnderTest::package(kPresentationPackage.name).copyAs(L"Presentation.exe");
  ASSERT_FALSE(copy.empty());
  SettingsKey key(kPresentationPackage.title);
  const POINT rest{300, 200};
  placePointer(rest);
  pollUntil([&] {
    POINT at{};
    return GetCursorPos(&at) && at.x == rest.x && at.y == rest.y;
  }, 5000);
  PlayerProcess run(copy, L"");
  HWND window = run.waitForVisibleWindow();
  ASSERT_TRUE(window);
  ASSERT_TRUE(pollUntil([] { return itemOnScreen() == 0; }, 10000)) << "the first item is not on screen";
  HWND bar = FindWindowExW(window, nullptr, L"SSSPanel", L"PresPanel");
  ASSERT_TRUE(bar) << "no control bar";
  EXPECT_FALSE(barShowing(bar));

  movePointerTo({rest.x + 6, rest.y});
  ASSERT_TRUE(pollUntil([&] { return barShowing(bar); }, 3000)) << "a move of 6 pixels did not show the bar";
  const ULONGLONG shownAt = GetTickCount64();
  EXPECT_TRUE(pollUntil([] { return cursorShowing(); }, 2000)) << "the cursor stays hidden";
  const RECT screen = screenRect();
  const RECT barRect = windowRect(bar);
  EXPECT_EQ(barRect.left, (screen.right - 193) / 2);
  EXPECT_EQ(barRect.top, screen.bottom - 41 - 20);
  EXPECT_EQ(barRect.right - barRect.left, 193);
  const std::vector<HWND> buttons = barButtons(bar);
  ASSERT_EQ(buttons.size(), 5u);
  for (HWND button : buttons) {
    const RECT r = windowRect(button);
    EXPECT_EQ(r.right - r.left, 28);
    EXPECT_EQ(r.bottom - r.top, 28);
  }
  HWND play = buttons[0], pause = buttons[1], back = buttons[2], next = buttons[3], close = buttons[4];
  EXPECT_FALSE(IsWindowEnabled(play)) << "Play is disabled while the show plays";
  EXPECT_TRUE(IsWindowEnabled(pause));

  // Not moved for 5 s, the cursor off the bar: bar and cursor go.
  ASSERT_TRUE(pollUntil([&] { return !barShowing(bar); }, 9000)) << "the bar did not hide";
  EXPECT_GE(GetTickCount64() - shownAt, 4500u) << "the bar hid before its 5 s";
  movePointerTo({rest.x + 6, rest.y + 3});
  EXPECT_FALSE(pollUntil([&] { return barShowing(bar); }, 1000)) << "a move of 3 pixels showed the bar";

  // Pause: the show stays on its item for three times its display time.
  clickButton(bar, pause);
  ASSERT_TRUE(pollUntil([&] { return IsWindowEnabled(play) && !IsWindowEnabled(pause); }, 3000)) << "Pause did nothing";
  const int paused = itemOnScreen();
  ASSERT_GE(paused, 0);
  EXPECT_FALSE(pollUntil([&] { return itemOnScreen() != paused; }, 3 * 1000 * kPresentationPackage.seconds))
      << "the paused show went on";
  EXPECT_TRUE(barShowing(bar)) << "the bar hid under the cursor";

  // Next and Back step one item each and the show stays paused.
  clickButton(bar, next);
  EXPECT_TRUE(pollUntil([&] { return itemOnScreen() == following(paused, 1); }, 3000)) << "Next";
  clickButton(bar, back);
  EXPECT_TRUE(pollUntil([&] { return itemOnScreen() == paused; }, 3000)) << "Back";
  // A click outside the bar is Next as well.
  clickAt({screen.right / 3, screen.bottom / 3});
  EXPECT_TRUE(pollUntil([&] { return itemOnScreen() == following(paused, 1); }, 3000)) << "a click outside the bar";
  EXPECT_FALSE(pollUntil([&] { return itemOnScreen() != following(paused, 1); }, 1500)) << "paused after a step";

  // Play: the next item at once, then the show goes on by itself.
  clickButton(bar, play);
  EXPECT_TRUE(pollUntil([&] { return itemOnScreen() == following(paused, 2); }, 1200)) << "Play";
  EXPECT_TRUE(pollUntil([&] { return itemOnScreen() == following(paused, 3); }, 5000)) << "playing again";
  EXPECT_TRUE(IsWindowEnabled(pause));

  clickButton(bar, close);
  const std::optional<DWORD> code = run.waitForExit(10000);
  ASSERT_TRUE(code.has_value()) << "Close did not end the program";
  EXPECT_EQ(*code, 0u);
  DeleteFileW(copy.c_str());
}
