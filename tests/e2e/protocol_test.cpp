// The screen-saver protocol, driven as the system drives it: the player is started with the
// system's command lines and looked at from outside.
#include <gtest/gtest.h>

#include <string>

#include "player_process.h"
#include "protocol_expectations.h"
#include "windows_probe.h"

namespace {

// Each wchar_t is truncated to a char, which is exact for the ASCII arguments used here.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The window handle as a decimal number, the form the /p and /a command lines carry.
std::wstring handleArgument(HWND window) { return std::to_wstring(reinterpret_cast<uintptr_t>(window)); }

}  // namespace

class FullScreenSaver : public testing::TestWithParam<const wchar_t*> {};

TEST_P(FullScreenSaver, CoversTheScreenAndRefusesTheSystemsScreenSaver) {
  // A white backdrop over the whole screen, so that a black corner pixel can only come from the
  // player's window covering it.
  TestWindow backdrop(L"Backdrop", WS_POPUP, 0, 0, screenRect().right, screenRect().bottom, RGB(255, 255, 255));
  PlayerProcess run(PlayerUnderTest::fromEnvironment().path, GetParam());
  ASSERT_TRUE(run.started());
  HWND window = run.waitForVisibleWindow();
  ASSERT_TRUE(window) << "no window";
  EXPECT_EQ(run.visibleWindows().size(), 1u);
  expectFullScreenShow(window);
  // The protocol package shows small pictures centred on black: a corner shows the background.
  EXPECT_TRUE(pollUntil([] { return screenPixel(8, 8) == RGB(0, 0, 0); })) << "the show's black does not cover the backdrop";
  expectPrintScreenHeld(true);
  expectScreenSaveCommandRefused(window);

  closeAndExpectCleanExit(run);
  expectPrintScreenHeld(false);
}

// A slash or a dash, either case, and the long word must all start the full-screen saver.
INSTANTIATE_TEST_SUITE_P(Switches, FullScreenSaver, testing::Values(L"/s", L"-S", L"/saver"));

TEST(Preview, BecomesADisabledChildOfTheHostAndEndsWithIt) {
  TestWindow host(L"Preview host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 400, 300, RGB(90, 90, 90));
  PlayerProcess run(PlayerUnderTest::fromEnvironment().path, L"/p " + handleArgument(host.handle()));
  ASSERT_TRUE(run.started());
  HWND child = nullptr;
  // Only direct children of the host that belong to the player count; childWindowsOf filters by
  // process id, and GetParent keeps out deeper descendants.
  ASSERT_TRUE(pollUntil([&] {
    for (HWND candidate : childWindowsOf(host.handle(), run.id())) {
      if (GetParent(candidate) == host.handle()) child = candidate;
    }
    return child != nullptr;
  })) << "the player did not become a child of the host";
  // The test expects this 152 x 112 area whatever the host's own size (400 x 300 here).
  const RECT previewArea{0, 0, 152, 112};
  // The result is not asserted here, because the player may resize after becoming a child;
  // expectRect then reports the final rectangle.
  pollUntil([&] { return sameRect(rectInParent(child), previewArea); }, 5000);
  expectRect(rectInParent(child), previewArea);
  LONG style = styleOf(child);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_TRUE(style & WS_DISABLED);
  EXPECT_TRUE(run.visibleWindows().empty()) << "a preview shows no top-level window";
  expectPrintScreenHeld(true);

  // Destroying the host must be enough to end the player, with no close message sent to it.
  host.destroy();
  auto code = run.waitForExit();
  ASSERT_TRUE(code.has_value()) << "the player outlived its host";
  EXPECT_EQ(*code, 0u);
  EXPECT_TRUE(pollUntil([&] { return run.allWindows().empty(); }, 5000)) << "windows left behind";
}

class PreviewWithoutHost : public testing::TestWithParam<const wchar_t*> {};

// No number, or a number that names no window: nothing to live in, so an ordinary window.
TEST_P(PreviewWithoutHost, ShowsAnOrdinaryWindow) {
  PlayerProcess run(PlayerUnderTest::fromEnvironment().path, GetParam());
  HWND window = run.waitForVisibleWindow();
  ASSERT_TRUE(window);
  EXPECT_FALSE(styleOf(window) & WS_CHILD);
  EXPECT_EQ(styleOf(window) & WS_CAPTION, WS_CAPTION);
  EXPECT_FALSE(exStyleOf(window) & WS_EX_TOPMOST);
  closeAndExpectCleanExit(run);
}

// No number, the number 1, and a word: none of them names a window.
INSTANTIATE_TEST_SUITE_P(CommandLines, PreviewWithoutHost, testing::Values(L"/p", L"/p 1", L"/p host"));

struct ConfigCase {
  const wchar_t* arguments;
  bool fromDisplaySettings;  // letter C: the display settings dialog waits for the panel
};

class ConfigurationBox : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigurationBox, OpensCentredAndHoldsTheDisplaySettingsWhileItRuns) {
  TestWindow displayProperties(L"Display Properties", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, RGB(200, 200, 200));
  PlayerProcess run(PlayerUnderTest::fromEnvironment().path, GetParam().arguments);
  HWND window = run.waitForVisibleWindow();
  ASSERT_TRUE(window) << "no configuration window";
  EXPECT_EQ(run.visibleWindows().size(), 1u);
  LONG style = styleOf(window);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_FALSE(style & WS_THICKFRAME) << "a dialog frame";
  EXPECT_FALSE(style & WS_CHILD);
  RECT client{};
  GetClientRect(window, &client);
  // The client width must be exactly 513 pixels.
  EXPECT_EQ(client.right, 513) << "the panel's width";
  expectCentred(windowRect(window));
  EXPECT_EQ(IsWindowEnabled(displayProperties.handle()) != FALSE, !GetParam().fromDisplaySettings);
  expectPrintScreenHeld(true);

  closeAndExpectCleanExit(run);
  EXPECT_TRUE(IsWindowEnabled(displayProperties.handle()));
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ConfigurationBox,
                         testing::Values(ConfigCase{L"", false}, ConfigCase{L"/c", true}, ConfigCase{L"/c:1234", true},
                                         ConfigCase{L"/C", true}, ConfigCase{L"/x", false}, ConfigCase{L"s", false}),
                         [](const testing::TestParamInfo<ConfigCase>& info) {
                           std::string name;
                           // Test names allow only letters, digits and underscores, so other
                           // characters become '_' and the index keeps the names unique: "/c:1234"
                           // at index 2 gives "_c_1234_2", and "" at index 0 gives "none_0".
                           for (char c : narrow(info.param.arguments)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return (name.empty() ? "none" : name) + "_" + std::to_string(info.index);
                         });

TEST(PasswordSetting, ShowsNoWindowAndEnds) {
  TestWindow host(L"Password host", WS_OVERLAPPEDWINDOW, 20, 20, 300, 200, RGB(200, 200, 200));
  PlayerProcess run(PlayerUnderTest::fromEnvironment().path, L"/a " + handleArgument(host.handle()));
  ASSERT_TRUE(run.started());
  bool windowSeen = false;
  // Visible windows are sampled on each poll until the exit, so a window that shows only between
  // two polls goes unseen.
  ASSERT_TRUE(pollUntil([&] {
    windowSeen |= !run.visibleWindows().empty();
    return run.waitForExit(0).has_value();
  })) << "the player did not end";
  EXPECT_FALSE(windowSeen);
  // The assertion above proved the process ended, so waitForExit(0) holds a value here.
  EXPECT_EQ(*run.waitForExit(0), 0u);
  EXPECT_TRUE(pollUntil([&] { return run.allWindows().empty(); }, 5000)) << "windows left behind";
}
