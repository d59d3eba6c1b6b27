// The configuration panel, its about box and its playlist editor, run from real packages and
// worked with real input: clicks and keys sent to the windows, the results read from the
// controls, the screen and the registry.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/preview_samples.h"
#include "e2e_packages.h"
#include "input_driver.h"
#include "panel_driver.h"
#include "player_process.h"
#include "screen_capture.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

std::wstring wide(const char* text) { return std::wstring(text, text + strlen(text)); }

// Clicks and waits for the click's effect before anything else is sent, so that a click never
// overtakes the pointer's way to the one before. A click that Wine lost (the effect never came)
// is sent once more.
template <typename Effect>
bool clickUntil(POINT at, Effect effect) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    clickAt(at);
    if (pollUntil(effect, 3000)) return true;
  }
  return false;
}
template <typename Effect>
bool clickUntil(HWND control, Effect effect) {
  return clickUntil(centreOf(control), effect);
}

// One run of the panel on a test package, from the package defaults.
class PanelRun {
 public:
  explicit PanelRun(const e2e::PackageSpec& package)
      : key_(package.title), run_(PlayerUnderTest::package(package.name).path, L"/c") {
    window_ = run_.waitForVisibleWindow();
    if (window_) tabs_ = findControl(window_, L"SysTabControl32");
  }
  bool opened() const { return window_ && tabs_; }
  HWND window() const { return window_; }
  HWND tabs() const { return tabs_; }
  const SettingsKey& key() const { return key_; }
  const PlayerProcess& process() const { return run_; }
  HWND button(const wchar_t* caption) const { return findControl(window_, L"Button", caption); }

  int pageCount() const { return static_cast<int>(SendMessageW(tabs_, TCM_GETITEMCOUNT, 0, 0)); }
  void showPage(int index) const {
    clickUntil(tabCentre(tabs_, index), [&] { return SendMessageW(tabs_, TCM_GETCURSEL, 0, 0) == index; });
  }

  // Closing in any way stores what the panel shows; the program then ends.
  bool endsCleanly() const {
    auto code = run_.waitForExit(15000);
    return code && *code == 0;
  }

 private:
  SettingsKey key_;
  PlayerProcess run_;
  HWND window_ = nullptr;
  HWND tabs_ = nullptr;
};

DWORD storedNumber(const SettingsKey& key, const wchar_t* name) {
  auto value = key.read(name);
  return value ? value->number : 0xDEADBEEF;
}

bool checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The box's pixels equal a sample picture's.
bool showsPicture(const ScreenShot& shot, const Bitmap32& picture) {
  if (shot.width() != picture.width() || shot.height() != picture.height()) return false;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if ((shot.pixels()[static_cast<size_t>(y) * shot.width() + x] & 0xFFFFFF) != (picture.at(x, y) & 0xFFFFFF)) return false;
  return true;
}

HWND previewBox(HWND window) {
  for (HWND box : findControls(window, L"SSSPictureBox")) {
    RECT r = windowRect(box);
    if (r.right - r.left == 119 && r.bottom - r.top == 95) return box;
  }
  return nullptr;
}

// The middle of a row of the effect list; `onBox` aims at the row's check box instead.
POINT effectRow(HWND list, int row, bool onBox) {
  RECT r = windowRect(list);
  return {r.left + (onBox ? 10 : 90), r.top + 2 + 16 * row + 8};
}

}  // namespace

TEST(ConfigurationPanel, ShowsFivePagesInOrderAndHoldsThePackagesSettings) {
  PanelRun panel(e2e::kPanel);
  ASSERT_TRUE(panel.opened());
  EXPECT_EQ(captionOf(panel.window()), L"E2E Panel");
  RECT client{};
  GetClientRect(panel.window(), &client);
  EXPECT_EQ(client.right, 513);
  EXPECT_EQ(client.bottom, 381 - 15) << "with the banner strip";

  ASSERT_EQ(panel.pageCount(), 5);
  const wchar_t* captions[] = {L"General", L"Position", L"Effects", L"Sound", L"Behavior"};
  for (int i = 4; i >= 0; --i) {
    panel.showPage(i);
    EXPECT_EQ(visiblePageCaption(panel.tabs()), captions[i]);
  }
  pressKeyWith(VK_CONTROL, VK_TAB);
  EXPECT_TRUE(pollUntil([&] { return visiblePageCaption(panel.tabs()) == L"Position"; }, 3000)) << "Ctrl+Tab";

  // Seconds 90 is beyond the spin edit's limit: it shows 60.
  EXPECT_EQ(controlText(findControl(panel.window(), L"Edit")), L"60");
  // Stretch 3: size unchanged, random position, the position group enabled.
  EXPECT_TRUE(checked(panel.button(L"&Do not change size")));
  HWND randomPosition = panel.button(L"R&andom position");
  EXPECT_TRUE(checked(randomPosition));
  EXPECT_TRUE(IsWindowEnabled(randomPosition));
  EXPECT_EQ(SendMessageW(findControl(panel.window(), L"msctls_trackbar32"), TBM_GETPOS, 0, 0), 7);
  HWND effects = findControl(panel.window(), L"ListBox");
  ASSERT_EQ(SendMessageW(effects, LB_GETCOUNT, 0, 0), 120);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(SendMessageW(effects, LB_GETITEMDATA, i, 0), 1) << "effect " << i + 1;
  // No built-in music: the own playlist is chosen and the built-in one cannot be.
  EXPECT_TRUE(checked(panel.button(L"Us&e my own playlist")));
  EXPECT_FALSE(IsWindowEnabled(panel.button(L"&Use built-in playlist")));
  EXPECT_TRUE(IsWindowVisible(panel.button(L"Website...")));

  pressKey(VK_ESCAPE);
  ASSERT_TRUE(panel.endsCleanly());
  EXPECT_EQ(storedNumber(panel.key(), L"Seconds"), 60u);
  EXPECT_EQ(storedNumber(panel.key(), L"UseCustomPlaylist"), 1u);
  EXPECT_EQ(storedNumber(panel.key(), L"Stretch"), 3u);
  EXPECT_EQ(storedNumber(panel.key(), L"EffectSpeed"), 7u);
}

// As in a dialog: Tab walks from the tabs through the shown page's controls in their order on the
// page to the buttons and round, Shift+Tab walks back; Ctrl+Tab leaves no focus on a hidden page.
TEST(ConfigurationPanel, TabWalksTabsPageAndButtonsAndCtrlTabLeavesTheFocusOnTheTabs) {
  PanelRun panel(e2e::kPanel);
  ASSERT_TRUE(panel.opened());
  HWND order = panel.button(L"&Sequential");
  for (const wchar_t* other : {L"&Random", L"&Shuffle"})
    if (checked(panel.button(other))) order = panel.button(other);  // the group's checked button
  const std::vector<HWND> cycle{panel.tabs(),           findControl(panel.window(), L"Edit"),
                                order,                  panel.button(L"S&tart image painting on Desktop"),
                                panel.button(L"About..."), panel.button(L"Website..."),
                                panel.button(L"Close"), panel.tabs()};
  auto focusOn = [&](HWND control) {
    return pollUntil([&] { return focusedControl(panel.window()) == control; }, 3000);
  };
  ASSERT_TRUE(pollUntil([&] { return GetForegroundWindow() == panel.window(); }, 5000));
  ASSERT_TRUE(focusOn(panel.tabs())) << "the tabs have the focus first";
  for (size_t i = 1; i < cycle.size(); ++i) {
    pressKey(VK_TAB);
    ASSERT_TRUE(focusOn(cycle[i])) << "Tab number " << i << " reached " << controlText(focusedControl(panel.window()));
  }
  for (size_t i = cycle.size() - 1; i-- > 0;) {
    pressKeyWith(VK_SHIFT, VK_TAB);
    ASSERT_TRUE(focusOn(cycle[i])) << "Shift+Tab to step " << i << " reached "
                                   << controlText(focusedControl(panel.window()));
  }

  pressKey(VK_TAB);
  ASSERT_TRUE(focusOn(cycle[1]));
  pressKeyWith(VK_CONTROL, VK_TAB);
  EXPECT_TRUE(pollUntil([&] { return visiblePageCaption(panel.tabs()) == L"Position"; }, 3000));
  EXPECT_TRUE(focusOn(panel.tabs())) << "the focus left the hidden page for the tabs";
  pressKey(VK_ESCAPE);
  EXPECT_TRUE(panel.endsCleanly());
}

// Moved to a monitor of 144 DPI, the panel is laid out as one that opened there and shows what it
// showed; moved back, it has exactly its first shape again.
TEST(ConfigurationPanel, RescalesOnAMonitorOfAnotherDpiAndKeepsWhatItShows) {
  PanelRun panel(e2e::kPanel);
  ASSERT_TRUE(panel.opened());
  panel.showPage(2);
  HWND effects = findControl(panel.window(), L"ListBox");
  ASSERT_TRUE(clickUntil(effectRow(effects, 0, true), [&] { return SendMessageW(effects, LB_GETITEMDATA, 0, 0) == 0; }));
  const RECT first = windowRect(panel.window());

  struct Step {
    int dpi;
    POINT at;
    SIZE client, closeButton;
    int effectRowHeight;
  };
  const Step steps[] = {{144, {40, 30}, {770, 549}, {135, 38}, 24},
                        {96, {first.left, first.top}, {513, 366}, {90, 25}, 16}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.dpi);
    const RECT suggested{step.at.x, step.at.y, step.at.x + MulDiv(first.right - first.left, step.dpi, 96),
                         step.at.y + MulDiv(first.bottom - first.top, step.dpi, 96)};
    ASSERT_TRUE(sendDpiChanged(panel.window(), step.dpi, suggested));
    RECT client{}, window = windowRect(panel.window());
    GetClientRect(panel.window(), &client);
    EXPECT_EQ(client.right, step.client.cx);
    EXPECT_EQ(client.bottom, step.client.cy);
    EXPECT_EQ(window.left, suggested.left) << "where the system suggests";
    EXPECT_EQ(window.top, suggested.top);
    const RECT close = windowRect(panel.button(L"Close"));
    EXPECT_EQ(close.right - close.left, step.closeButton.cx);
    EXPECT_EQ(close.bottom - close.top, step.closeButton.cy);
    // The panel paints: the button face between the buttons on the right.
    POINT between{MulDiv(460, step.dpi, 96), MulDiv(69 + 200, step.dpi, 96)};
    ClientToScreen(panel.window(), &between);
    EXPECT_TRUE(pollUntil([&] { return screenPixel(between.x, between.y) == GetSysColor(COLOR_BTNFACE); }, 3000));
    HWND tabs = findControl(panel.window(), L"SysTabControl32");
    EXPECT_EQ(visiblePageCaption(tabs), L"Effects");
    effects = findControl(panel.window(), L"ListBox");
    EXPECT_EQ(SendMessageW(effects, LB_GETITEMHEIGHT, 0, 0), step.effectRowHeight);
    EXPECT_EQ(SendMessageW(effects, LB_GETITEMDATA, 0, 0), 0) << "the unchecked effect";
    EXPECT_EQ(SendMessageW(effects, LB_GETITEMDATA, 1, 0), 1);
  }
  const RECT last = windowRect(panel.window());
  EXPECT_TRUE(EqualRect(&last, &first)) << "back at 96 DPI, the first shape";

  pressKey(VK_ESCAPE);
  ASSERT_TRUE(panel.endsCleanly());
  auto effect = panel.key().read(L"Effect");
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->text.size(), 119u);
  EXPECT_EQ(effect->text.front(), L'\x02');
}

TEST(ConfigurationPanel, StoresWhatRealInputChanged) {
  PanelRun panel(e2e::kPanel);
  ASSERT_TRUE(panel.opened());
  panel.showPage(0);
  ASSERT_TRUE(clickUntil(panel.button(L"&Random"), [&] { return checked(panel.button(L"&Random")); }));
  clickControl(findControl(panel.window(), L"Edit"));
  pressKey(VK_END);
  pressKeyWith(VK_SHIFT, VK_HOME);
  typeText(L"12");

  panel.showPage(2);
  HWND effects = findControl(panel.window(), L"ListBox");
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(clickUntil(effectRow(effects, row, true), [&] { return SendMessageW(effects, LB_GETITEMDATA, row, 0) == 0; }))
        << "row " << row;
  }

  panel.showPage(4);
  // Unchecking all four leaves the last one clicked checked.
  for (const wchar_t* exit : {L"&Mouse Move", L"Mouse &Button Click", L"&Keyboard Button"})
    EXPECT_TRUE(clickUntil(panel.button(exit), [&] { return !checked(panel.button(exit)); }));
  clickControl(panel.button(L"&ESC Button"));
  EXPECT_TRUE(checked(panel.button(L"&ESC Button")));
  EXPECT_FALSE(checked(panel.button(L"&Keyboard Button")));

  clickControl(panel.button(L"Close"));
  ASSERT_TRUE(panel.endsCleanly());
  EXPECT_EQ(storedNumber(panel.key(), L"DisplayOrder"), 1u);
  EXPECT_EQ(storedNumber(panel.key(), L"Seconds"), 12u);
  auto effect = panel.key().read(L"Effect");
  ASSERT_TRUE(effect);
  ASSERT_EQ(effect->text.size(), 117u);
  EXPECT_EQ(effect->text.front(), L'\x04');
  EXPECT_EQ(storedNumber(panel.key(), L"ExitMouseMove"), 0u);
  EXPECT_EQ(storedNumber(panel.key(), L"ExitMouseButton"), 0u);
  EXPECT_EQ(storedNumber(panel.key(), L"ExitKeyboard"), 0u);
  EXPECT_EQ(storedNumber(panel.key(), L"ExitESC"), 1u);
}

TEST(ConfigurationPanel, PlaysTheClickedEffectInThePreviewBox) {
  PanelRun panel(e2e::kPanel);
  ASSERT_TRUE(panel.opened());
  panel.showPage(2);
  HWND box = previewBox(panel.window());
  ASSERT_TRUE(box);
  const Bitmap32 day = previewSampleDay(119, 95), evening = previewSampleEvening(119, 95);
  const RECT area = windowRect(box);
  ASSERT_TRUE(pollUntil([&] { return showsPicture(ScreenShot(area), evening); }, 5000)) << "the box starts on the second picture";

  HWND effects = findControl(panel.window(), L"ListBox");
  // Slide From Left. Under load Wine may drop a click that arrives while it still activates the
  // window; a second one is sent only when the first did not choose the row.
  clickAt(effectRow(effects, 4, false));
  if (!pollUntil([&] { return SendMessageW(effects, LB_GETCURSEL, 0, 0) == 4; }, 3000)) clickAt(effectRow(effects, 4, false));
  std::vector<ScreenShot> between;
  const bool ended = pollUntil([&] {
    ScreenShot shot(area);
    if (showsPicture(shot, day)) return true;
    if (!showsPicture(shot, evening) && (between.empty() || !(between.back() == shot))) between.push_back(shot);
    return false;
  }, 10000);
  EXPECT_EQ(SendMessageW(effects, LB_GETCURSEL, 0, 0), 4) << "the clicked row";
  EXPECT_TRUE(ended) << "the box ends on the first picture";
  EXPECT_GE(between.size(), 2u) << "frames of the effect between the two pictures";
  pressKey(VK_ESCAPE);
  EXPECT_TRUE(panel.endsCleanly());
}

// Each way of choosing an effect plays one preview: the box goes from the picture it shows to the
// other one and stays there (a second preview would bring it back).
TEST(ConfigurationPanel, OneClickOrKeyPlaysOnePreview) {
  PanelRun panel(e2e::kPanel);
  ASSERT_TRUE(panel.opened());
  panel.showPage(2);
  HWND box = previewBox(panel.window());
  ASSERT_TRUE(box);
  const Bitmap32 day = previewSampleDay(119, 95), evening = previewSampleEvening(119, 95);
  const RECT area = windowRect(box);
  ASSERT_TRUE(pollUntil([&] { return showsPicture(ScreenShot(area), evening); }, 5000));
  HWND effects = findControl(panel.window(), L"ListBox");
  ASSERT_TRUE(effects);
  // The first click may only activate the window under load: it is repeated until row 2 is chosen,
  // then the box settles before the cases start.
  clickAt(effectRow(effects, 2, false));
  if (!pollUntil([&] { return SendMessageW(effects, LB_GETCURSEL, 0, 0) == 2; }, 3000)) clickAt(effectRow(effects, 2, false));
  ASSERT_TRUE(pollUntil([&] { return showsPicture(ScreenShot(area), day); }, 10000));
  bool onDay = true;

  struct Case {
    const char* name;
    void (*act)(HWND list);
    int row;  // the row chosen after it
  };
  const Case cases[] = {
      {"a click on another row", [](HWND list) { clickAt(effectRow(list, 4, false)); }, 4},
      {"a click on the same row", [](HWND list) { clickAt(effectRow(list, 4, false)); }, 4},
      // The panel's preview timer ticks every 200 ms: it ticks while these buttons are down.
      {"a held click on another row", [](HWND list) { heldClickAt(effectRow(list, 5, false), 450); }, 5},
      {"a held click on the same row", [](HWND list) { heldClickAt(effectRow(list, 5, false), 450); }, 5},
      {"a click on another row's box", [](HWND list) { clickAt(effectRow(list, 6, true)); }, 6},
      {"the down arrow", [](HWND) { pressKey(VK_DOWN); }, 7},
      {"the space bar", [](HWND) { pressKey(VK_SPACE); }, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bitmap32& from = onDay ? day : evening;
    const Bitmap32& to = onDay ? evening : day;
    c.act(effects);
    // Watch until the box has stood on the new picture for 1.5 s: long enough for a second
    // preview to have started (the panel's preview timer ticks every 200 ms).
    std::vector<bool> pictures;  // true for `to`, in the order they stood in the box
    DWORD stoodSince = 0;
    const bool settled = pollUntil([&] {
      const ScreenShot shot(area);
      const bool isTo = showsPicture(shot, to);
      if (!isTo && !showsPicture(shot, from)) return false;  // a frame of the effect
      if (pictures.empty() || pictures.back() != isTo) pictures.push_back(isTo), stoodSince = GetTickCount();
      return isTo && GetTickCount() - stoodSince >= 1500;
    }, 10000);
    EXPECT_TRUE(settled) << "the box ends on the other picture";
    EXPECT_EQ(SendMessageW(effects, LB_GETCURSEL, 0, 0), c.row);
    const std::vector<bool> once = {false, true};
    const std::vector<bool> onlyTo = {true};
    EXPECT_TRUE(pictures == once || pictures == onlyTo) << pictures.size() << " changes of picture";
    onDay = !onDay;
  }
  pressKey(VK_ESCAPE);
  EXPECT_TRUE(panel.endsCleanly());
}

TEST(ConfigurationPanel, WithoutBannerAndWithHiddenPagesAndReplacedCaptions) {
  PanelRun panel(e2e::kPanelLean);
  ASSERT_TRUE(panel.opened());
  RECT client{};
  GetClientRect(panel.window(), &client);
  EXPECT_EQ(client.bottom, 381 - 15 - 69) << "no banner strip";
  ASSERT_EQ(panel.pageCount(), 3);
  panel.showPage(2);
  EXPECT_EQ(visiblePageCaption(panel.tabs()), L"Effects");
  EXPECT_FALSE(IsWindowVisible(panel.button(L"Website...")));

  HWND info = panel.button(L"Info...");
  ASSERT_TRUE(info) << "About=Info";
  clickControl(info);
  HWND about = waitForTopLevel(panel.process().id(), L"Info");
  ASSERT_TRUE(about) << "the about box's caption";
  HWND done = findControl(about, L"Button", L"Done");
  ASSERT_TRUE(done) << "Close=Done";
  clickControl(done);
  EXPECT_TRUE(pollUntil([&] { return !IsWindowVisible(about); }, 5000));

  clickControl(panel.button(L"Done"));
  ASSERT_TRUE(panel.endsCleanly());
  EXPECT_EQ(storedNumber(panel.key(), L"Seconds"), 5u);
  EXPECT_EQ(storedNumber(panel.key(), L"UseCustomPlaylist"), 0u) << "one built-in track";
}

TEST(AboutBox, ShowsTheTitleTheTextAndTheLink) {
  PanelRun panel(e2e::kPanel);
  ASSERT_TRUE(panel.opened());
  clickControl(panel.button(L"About..."));
  HWND about = waitForTopLevel(panel.process().id(), L"About");
  ASSERT_TRUE(about);
  EXPECT_TRUE(findControl(about, L"Static", L"E2E Panel")) << "the title";
  EXPECT_EQ(controlText(findControl(about, L"Edit")), wide(e2e::kPanelFull.aboutText));
  HWND link = findControl(about, L"SysLink");
  ASSERT_TRUE(link);
  EXPECT_TRUE(IsWindowVisible(link));
  EXPECT_NE(controlText(link).find(L"example.org/saver"), std::wstring::npos);
  bool hasIcon = false;
  for (HWND s : findControls(about, L"Static")) hasIcon |= SendMessageW(s, STM_GETICON, 0, 0) != 0;
  EXPECT_TRUE(hasIcon) << "the program's icon";
  pressKey(VK_RETURN);
  EXPECT_TRUE(pollUntil([&] { return !IsWindowVisible(about); }, 5000)) << "Enter presses Close";
  EXPECT_TRUE(IsWindowVisible(panel.window()));
  clickControl(panel.button(L"Close"));
  EXPECT_TRUE(panel.endsCleanly());
}

TEST(PlaylistEditor, StoresTheListItShows) {
  PanelRun panel(e2e::kPanel);
  ASSERT_TRUE(panel.opened());
  const wchar_t* stored[] = {L"C:\\missing\\first.mp3", L"C:\\missing\\second.wav", L"C:\\missing\\third.mid"};
  for (int i = 0; i < 3; ++i) panel.key().setText((L"item" + std::to_wstring(i)).c_str(), stored[i], L"PlayList");
  panel.showPage(3);
  clickControl(panel.button(L"Edit My Playlist..."));
  HWND editor = waitForTopLevel(panel.process().id(), L"My Playlist");
  ASSERT_TRUE(editor);
  HWND list = findControl(editor, L"ListBox");
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);

  // The first row is selected; its file does not exist. Clicks wait for the editor to be active.
  ASSERT_TRUE(pollUntil([&] { return GetForegroundWindow() == editor; }, 5000));
  HWND text = nullptr;
  auto missingFileMessage = [&] {
    for (HWND w : topLevelWindows(panel.process().id(), true))
      if (HWND t = findControl(w, L"Static", L"Specified file does not exist.")) text = t;
    return text != nullptr;
  };
  // A slow message gets more time after the second click, which its modal state then swallows.
  EXPECT_TRUE(clickUntil(findControl(editor, L"Button", L"Play"), missingFileMessage) ||
              pollUntil(missingFileMessage, 10000));
  ASSERT_TRUE(text) << "the message for a missing file";
  const HWND message = GetAncestor(text, GA_ROOT);
  EXPECT_EQ(captionOf(message), L"E2E Panel") << "the application's title";
  pressKey(VK_RETURN);
  ASSERT_TRUE(pollUntil([&] { return !IsWindow(message) || !IsWindowVisible(message); }, 5000));

  RECT rows = windowRect(list);
  ASSERT_TRUE(clickUntil(POINT{rows.left + 60, rows.top + 2 + 16 + 8},  // the second row
                         [&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == 1; }));
  ASSERT_TRUE(clickUntil(findControl(editor, L"Button", L"Remove"),
                         [&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 2; }));

  // A file given through the system's file dialog joins the end of the list.
  const std::wstring track = std::wstring(_wgetenv(L"SSS_E2E_PACKAGES") ? _wgetenv(L"SSS_E2E_PACKAGES") : L"") +
                             L"\\panel_lean_track0.wav";
  HWND dialog = nullptr;
  clickUntil(findControl(editor, L"Button", L"Add"), [&] {
    dialog = waitForTopLevel(panel.process().id(), L"Open", 0);
    return dialog != nullptr;
  });
  if (!dialog) dialog = waitForTopLevel(panel.process().id(), L"Open");
  ASSERT_TRUE(dialog) << "the file dialog";
  typeText(track);
  pressKey(VK_RETURN);
  ASSERT_TRUE(pollUntil([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; }, 10000));

  // The added file exists: it plays, with no message, until Stop.
  ASSERT_TRUE(clickUntil(POINT{rows.left + 60, rows.top + 2 + 2 * 16 + 8},
                         [&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == 2; }));
  clickControl(findControl(editor, L"Button", L"Play"));
  EXPECT_FALSE(pollUntil([&] { return topLevelWindows(panel.process().id(), true).size() > 2; }, 1500))
      << "a message about the preview";
  clickControl(findControl(editor, L"Button", L"Stop"));

  // The list is stored once the editor has closed, before its window goes.
  ASSERT_TRUE(clickUntil(findControl(editor, L"Button", L"Close"), [&] { return !IsWindowVisible(editor); }));
  ASSERT_TRUE(pollUntil([&] { return !IsWindow(editor); }, 5000));
  auto item = [&](const wchar_t* name) { return panel.key().read(name, L"PlayList"); };
  ASSERT_TRUE(item(L"item2"));
  EXPECT_EQ(item(L"item0")->text, stored[0]);
  EXPECT_EQ(item(L"item1")->text, stored[2]);
  EXPECT_EQ(_wcsicmp(item(L"item2")->text.c_str(), track.c_str()), 0) << testing::PrintToString(item(L"item2")->text);
  EXPECT_FALSE(item(L"item3"));
  clickControl(panel.button(L"Close"));
  EXPECT_TRUE(panel.endsCleanly());
}
