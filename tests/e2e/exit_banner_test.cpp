// The end of a show: the exit link started with the browser program, then the exit banner
// centred on the screen, once, until its close picture is clicked. A test program of ours stands
// in for the browser: it records its command line and ends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "browser_stand_in.h"
#include "e2e_packages.h"
#include "input_driver.h"
#include "player_process.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

const e2e::PackageSpec& kPackage = e2e::kBanner;

std::string utf8(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? bytes - 1 : 0, '\0');
  if (bytes > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), bytes, nullptr, nullptr);
  return out;
}

COLORREF rgbOf(e2e::Colour c) { return RGB(c.r, c.g, c.b); }

COLORREF screenCentre() {
  const RECT s = screenRect();
  return screenPixel(s.right / 2, s.bottom / 2);
}

// The player's visible "Exit Banner" windows.
std::vector<HWND> bannerWindows(const PlayerProcess& run) {
  std::vector<HWND> banners;
  for (HWND window : run.visibleWindows())
    if (captionOf(window) == L"Exit Banner") banners.push_back(window);
  return banners;
}

// Ends a show with Escape when `duringTransition` asks, and checks what follows: the link once,
// the banner once and centred, the end when its close picture is clicked.
void endAndExpectLinkAndBanner(bool duringTransition) {
  BrowserStandIn browser;
  ASSERT_TRUE(browser.ready()) << "could not put the browser stand-in in place";
  SettingsKey key(kPackage.title);
  PlayerProcess run(PlayerUnderTest::package(kPackage.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow());
  const COLORREF first = rgbOf(kPackage.pictures[0].colour), second = rgbOf(kPackage.pictures[1].colour);
  ASSERT_TRUE(pollUntil([&] { return screenCentre() == first; }, 10000)) << "the first item is not on screen";
  if (duringTransition) {
    // The cross-fade has begun when the centre is neither picture.
    ASSERT_TRUE(pollUntil([&] {
      const COLORREF c = screenCentre();
      return c != first && c != second;
    }, 10000)) << "no transition seen";
  }
  pressKey(VK_ESCAPE);

  HWND banner = nullptr;
  ASSERT_TRUE(pollUntil([&] {
    const std::vector<HWND> banners = bannerWindows(run);
    banner = banners.empty() ? nullptr : banners[0];
    return banner != nullptr;
  }, 15000)) << "no exit banner";
  const std::vector<std::string> links = browser.recorded();
  ASSERT_EQ(links.size(), 1u) << "the exit link was not started exactly once before the banner";
  EXPECT_EQ(links[0], "\"" + utf8(browser.browser()) + "\" \"https://example.test/exit page?a=\\\"b\\\"&c=d\"");

  const RECT screen = screenRect();
  const RECT r = windowRect(banner);
  const int w = kPackage.extras.exitBannerWidth, h = kPackage.extras.exitBannerHeight;
  EXPECT_EQ(r.left, (screen.right - w) / 2);
  EXPECT_EQ(r.top, (screen.bottom - h) / 2);
  EXPECT_EQ(r.right - r.left, w);
  EXPECT_EQ(r.bottom - r.top, h);
  EXPECT_EQ(styleOf(banner) & (WS_CAPTION | WS_THICKFRAME), 0) << "the banner has a border";
  EXPECT_TRUE(pollUntil([&] { return screenPixel(r.left + w / 3, r.top + h / 2) == rgbOf(e2e::kExitBannerColour); }, 3000))
      << "the banner's picture is not on screen";

  clickAt({r.right - 9 - 10, r.top + 8 + 10});  // the close picture
  const std::optional<DWORD> code = run.waitForExit(10000);
  ASSERT_TRUE(code.has_value()) << "the program did not end after the banner closed (a second banner?)";
  EXPECT_EQ(*code, 0u);
  EXPECT_EQ(browser.recorded().size(), 1u);
}

}  // namespace

TEST(ExitBanner, ShownCentredAfterTheExitLinkAndClosedByItsClosePicture) { endAndExpectLinkAndBanner(false); }

TEST(ExitBanner, ShownOnceWhenTheShowEndsDuringATransition) { endAndExpectLinkAndBanner(true); }
