// The template without a package, and the settings a package keeps under its title in the
// registry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e_packages.h"
#include "player_process.h"
#include "protocol_expectations.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

constexpr wchar_t kFailureText[] =
    L"The screen saver can not run because of one of the following reasons:\r\n\r\n"
    L"* The file is corrupted\r\n* Your computer is out of resources\r\n* Windows error";

std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The player's message box, once it shows one.
HWND waitForMessageBox(const PlayerProcess& run) {
  HWND box = nullptr;
  pollUntil([&] {
    for (HWND window : run.visibleWindows())
      if (classOf(window) == L"#32770") box = window;
    return box != nullptr || run.waitForExit(0).has_value();
  });
  return box;
}

// The message of a message box: its static control with text.
std::wstring messageOf(HWND box) {
  DWORD processId = 0;
  GetWindowThreadProcessId(box, &processId);
  for (HWND child : childWindowsOf(box, processId))
    if (classOf(child) == L"Static" && !captionOf(child).empty()) return captionOf(child);
  return {};
}

std::wstring wide(const char* ascii) { return std::wstring(ascii, ascii + strlen(ascii)); }

}  // namespace

class BareTemplate : public testing::TestWithParam<const wchar_t*> {};

TEST_P(BareTemplate, ShowsTheFailureMessageAndEnds) {
  PlayerProcess run(PlayerUnderTest::bareTemplate().path, GetParam());
  ASSERT_TRUE(run.started());
  HWND box = waitForMessageBox(run);
  ASSERT_TRUE(box) << "no message box";
  EXPECT_EQ(captionOf(box), L"Screen Saver");
  EXPECT_EQ(messageOf(box), kFailureText);
  EXPECT_EQ(run.visibleWindows().size(), 1u) << "only the message shows";

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(run.waitForExit().has_value()) << "the player did not end after the message";
  EXPECT_TRUE(pollUntil([&] { return run.allWindows().empty(); }, 5000)) << "windows left behind";
}

INSTANTIATE_TEST_SUITE_P(Modes, BareTemplate, testing::Values(L"/s", L"/c"),
                         [](const auto& info) { return info.index == 0 ? "Show" : "Configuration"; });

// A value stored under the title wins over the package's default; closing the panel stores all
// sixteen values, each with its registry type.
TEST(Settings, ClosingThePanelStoresAllSixteenValues) {
  const e2e::PackageSpec& p = e2e::kFade;
  SettingsKey key(p.title);
  key.setNumber(L"Seconds", 7);
  key.setNumber(L"ExitKeyboard", 1);

  PlayerProcess run(PlayerUnderTest::package(p.name).path, L"/c");
  HWND panel = run.waitForVisibleWindow();
  ASSERT_TRUE(panel) << "no configuration panel";
  pollUntil([&] { return captionOf(panel) == wide(p.title); }, 5000);
  EXPECT_EQ(captionOf(panel), wide(p.title)) << "the panel's caption is the package's title";
  closeAndExpectCleanExit(run);

  struct Expected {
    const wchar_t* name;
    DWORD number;
  };
  const Expected numbers[] = {
      {L"Seconds", 7},  // stored before, not the package's
      {L"Stretch", static_cast<DWORD>(p.stretch)},
      {L"DisplayOrder", 0},
      {L"DesktopStart", 0},
      {L"Loop", 1},
      {L"Mute", 0},
      {L"ShuffleMelody", 0},
      {L"EffectSpeed", static_cast<DWORD>(p.effectSpeed)},
      {L"PlayOneRandom", 0},
      {L"ExitMouseMove", p.exits.mouseMove},
      {L"ExitMouseButton", p.exits.mouseButton},
      {L"ExitKeyboard", 1},  // stored before
      {L"ExitESC", p.exits.esc},
      {L"DisableTwoMonitors", 0},
  };
  for (const Expected& e : numbers) {
    auto value = key.read(e.name);
    ASSERT_TRUE(value) << "missing " << testing::PrintToString(std::wstring(e.name));
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_DWORD)) << testing::PrintToString(std::wstring(e.name));
    EXPECT_EQ(value->number, e.number) << testing::PrintToString(std::wstring(e.name));
  }
  auto playlist = key.read(L"UseCustomPlaylist");
  ASSERT_TRUE(playlist) << "missing UseCustomPlaylist";
  EXPECT_EQ(playlist->type, static_cast<DWORD>(REG_DWORD));
  EXPECT_LE(playlist->number, 1u);
  // The effect list is a string of effect numbers as character codes: effect 115 is 's'.
  auto effects = key.read(L"Effect");
  ASSERT_TRUE(effects) << "missing Effect";
  EXPECT_EQ(effects->type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(effects->text, L"s");
}
