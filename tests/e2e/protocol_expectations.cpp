/*
 * Shared gtest checks that judge a running player from outside: its window's rectangle and styles,
 * the hidden cursor, whether the PrintScreen hotkeys are taken, how it answers system commands,
 * and whether a close leaves nothing behind. Results are reported through EXPECT/ASSERT, with
 * rectangles printed by describe. Several checks poll, because the player sets these things some
 * time after its window appears.
 */
#include "protocol_expectations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "windows_probe.h"

namespace {

std::string describe(const RECT& r) {
  char text[64];
  // Four longs and the separators fit well within 64 characters.
  snprintf(text, sizeof(text), "(%ld, %ld, %ld, %ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

// A command no part of the player acts on; DefWindowProc sees it (and the hook refuses it).
constexpr WPARAM kHarmlessSysCommand = 0xF1F0;

}  // namespace

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void expectRect(const RECT& actual, const RECT& expected) {
  EXPECT_TRUE(sameRect(actual, expected)) << describe(actual) << " instead of " << describe(expected);
}

void expectCentred(const RECT& window) {
  RECT screen = screenRect();
  // The left margin minus the right margin. Example: on a 1024-wide screen, a window from 255 to
  // 768 gives 255 - 256 = -1, which passes; a tolerance of 1 allows an odd leftover pixel.
  int dx = (window.left - screen.left) - (screen.right - window.right);
  int dy = (window.top - screen.top) - (screen.bottom - window.bottom);
  EXPECT_LE(std::abs(dx), 1) << describe(window) << " on " << describe(screen);
  EXPECT_LE(std::abs(dy), 1) << describe(window) << " on " << describe(screen);
}

void expectFullScreenShow(HWND window) {
  expectRect(windowRect(window), screenRect());
  LONG style = styleOf(window);
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so only both together make a caption; the
  // next line rejects each bit on its own as well.
  EXPECT_NE(style & WS_CAPTION, WS_CAPTION) << "caption";
  EXPECT_FALSE(style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) << "border";
  EXPECT_FALSE(style & WS_CHILD);
  EXPECT_TRUE(exStyleOf(window) & WS_EX_TOPMOST) << "not on top";
  // Polled, because the cursor may be hidden only after the window shows.
  EXPECT_TRUE(pollUntil([] { return !cursorShowing(); }, 5000)) << "cursor shown";
}

void expectPrintScreenHeld(bool held) {
  struct Key {
    UINT modifiers;
    const char* name;
  };
  for (Key key : {Key{0, "PrintScreen"}, Key{MOD_CONTROL | MOD_ALT, "Ctrl+Alt+PrintScreen"}}) {
    auto heldElsewhere = [&] {
      constexpr int kProbeId = 0x5E2E;
      // Registration fails while another program holds the same key and modifiers. A successful
      // probe is undone at once, so the test itself never keeps the key.
      bool free = RegisterHotKey(nullptr, kProbeId, key.modifiers, VK_SNAPSHOT) != FALSE;
      if (free) UnregisterHotKey(nullptr, kProbeId);
      return !free;
    };
    // Polled in both directions, because the player takes the keys after it starts and releases
    // them as it ends.
    EXPECT_TRUE(pollUntil([&] { return heldElsewhere() == held; }, 5000)) << key.name << (held ? " free" : " held");
  }
}

void expectScreenSaveCommandRefused(HWND window) {
  SysCommandProbe screenSave(SC_SCREENSAVE);
  SysCommandProbe harmless(kHarmlessSysCommand);
  CbtHook hook(GetWindowThreadProcessId(window, nullptr));
  ASSERT_TRUE(hook.installed());

  // Preset to 1, so a 0 afterwards can only come from the window's answer.
  DWORD_PTR result = 1;
  ASSERT_TRUE(
      SendMessageTimeoutW(window, WM_SYSCOMMAND, kHarmlessSysCommand, 0, SMTO_ABORTIFHUNG, stretched(5000), &result));
  // The harmless command must be seen first. This proves the hook watches the player's thread, so
  // a missing SC_SCREENSAVE later means it was refused, not overlooked.
  ASSERT_TRUE(harmless.reached()) << "the hook does not see the player's system commands";

  result = 1;
  ASSERT_TRUE(SendMessageTimeoutW(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0, SMTO_ABORTIFHUNG, stretched(5000), &result));
  EXPECT_EQ(result, 0u);
  EXPECT_FALSE(screenSave.reached()) << "SC_SCREENSAVE reached DefWindowProc";
}

void closeAndExpectCleanExit(PlayerProcess& run) {
  run.closeWindows();
  // The default wait of 20 s applies.
  auto code = run.waitForExit();
  ASSERT_TRUE(code.has_value()) << "the player did not end";
  EXPECT_EQ(*code, 0u);
  // allWindows also counts hidden windows, which may take a moment to go after the exit code is
  // available.
  EXPECT_TRUE(pollUntil([&] { return run.allWindows().empty(); }, 5000)) << "windows left behind";
}
