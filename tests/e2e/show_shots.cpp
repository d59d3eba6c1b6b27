// Screenshots of the show's own windows, taken from the real player: the presentation bar over a
// picture with one button's tooltip, the exit banner after Escape, the preview picture, and a
// Flash item played by our test movie control carried in the package, and a vector movie played by
// the player's own movie player:
// show_shots <packages folder> <folder>. Run by scripts/screenshots.sh.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/swf_test_movies.h"

#include "browser_stand_in.h"
#include "input_driver.h"
#include "movie_control_ids.h"
#include "panel_driver.h"
#include "player_process.h"
#include "screen_capture.h"
#include "show/presentation_bar.h"
#include "windows_probe.h"

namespace {

constexpr wchar_t kTooltipClass[] = L"tooltips_class32";

bool report(bool saved, const std::wstring& file) {
  fwprintf(stdout, L"%ls %ls\n", saved ? L"wrote" : L"could not write", file.c_str());
  return saved;
}

bool shootArea(const RECT& area, const std::wstring& folder, const wchar_t* name) {
  Sleep(400);  // let the last input's repaint reach the screen
  const std::wstring file = folder + L"\\" + name + L".png";
  return report(saveScreenPng(area, file), file);
}

bool save(const ScreenShot& shot, const std::wstring& folder, const wchar_t* name) {
  const std::wstring file = folder + L"\\" + name + L".png";
  return report(savePng(shot, file), file);
}

bool fail(const wchar_t* what) {
  fwprintf(stderr, L"%ls\n", what);
  return false;
}

HWND visibleWindowOfClass(DWORD processId, const wchar_t* className) {
  for (HWND window : topLevelWindows(processId, true)) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == className) return window;
  }
  return nullptr;
}

// The show's first picture covers the centre of the black screen.
bool pictureOnScreen() {
  const RECT s = screenRect();
  return screenPixel(s.right / 2, s.bottom / 2) != RGB(0, 0, 0);
}

RECT unionOf(RECT a, const RECT& b) {
  UnionRect(&a, &a, &b);
  return a;
}

// The presentation (the package under an .exe name) with its bar shown by a move, the pointer
// on the Pause button with its tooltip: the whole screen, and the bar close up. Under Wine the
// pointer that SendInput moves is reported back where SetCursorPos last put it, so it is put on
// the Pause button (where the bar will be) before the show starts, and a move beside it shows the bar.
bool shootPresentationBar(const std::wstring& packages, const std::wstring& folder) {
  const std::wstring copy = PlayerUnderTest{packages + L"\\presentation.scr"}.copyAs(L"Presentation.exe");
  if (copy.empty()) return fail(L"could not copy the presentation");
  const show::PresBarLayout layout = show::PresentationBarLayout(96);
  const RECT screen = screenRect();
  const Rect pause = layout.buttons[1];
  const POINT onPause{(screen.right - layout.width) / 2 + (pause.left + pause.right) / 2,
                      screen.bottom - layout.height - 20 + (pause.top + pause.bottom) / 2};
  placePointer(onPause);
  bool ok = false;
  {
    PlayerProcess run(copy, L"");
    const HWND window = run.waitForVisibleWindow();
    const HWND bar = window ? FindWindowExW(window, nullptr, L"SSSPanel", L"PresPanel") : nullptr;
    if (!bar) return fail(L"no presentation bar");
    if (!pollUntil(pictureOnScreen, 10000)) return fail(L"no picture on screen");
    movePointerTo({onPause.x + 8, onPause.y});
    if (!pollUntil([&] { return IsWindowVisible(bar) != FALSE; }, 3000)) return fail(L"the bar did not show");
    movePointerTo(onPause);  // now over the button, which tells its tooltip
    RECT area = windowRect(bar);
    HWND tip = nullptr;
    if (pollUntil([&] { return (tip = visibleWindowOfClass(run.id(), kTooltipClass)) != nullptr; }, 4000))
      area = unionOf(area, windowRect(tip));
    else
      fwprintf(stderr, L"no tooltip showed\n");
    InflateRect(&area, 24, 16);
    // One moment of the screen for both pictures: the show goes on between two captures.
    Sleep(400);  // let the tooltip's painting reach the screen
    pollUntil(pictureOnScreen, 3000);
    const ScreenShot shot;
    ok = save(shot, folder, L"presentation-bar-screen");
    ok = save(shot.part(area), folder, L"presentation-bar") && ok;
    run.closeWindows();
    run.waitForExit();
  }
  DeleteFileW(copy.c_str());
  return ok;
}

// A show with an exit banner ended by Escape: the banner centred on the screen; its close picture
// then ends the program. A recorder of ours stands in for the browser the exit link starts.
bool shootExitBanner(const std::wstring& packages, const std::wstring& folder) {
  BrowserStandIn browser;
  if (!browser.ready()) return fail(L"could not put the browser stand-in in place");
  PlayerProcess run(packages + L"\\banner.scr", L"/s");
  if (!run.waitForVisibleWindow()) return fail(L"no show window");
  if (!pollUntil(pictureOnScreen, 10000)) return fail(L"no picture on screen");
  pressKey(VK_ESCAPE);
  HWND banner = nullptr;
  pollUntil([&] {
    for (HWND window : run.visibleWindows())
      if (captionOf(window) == L"Exit Banner") banner = window;
    return banner != nullptr;
  }, 15000);
  if (!banner) return fail(L"no exit banner");
  const bool ok = shootArea(screenRect(), folder, L"exit-banner");
  const RECT r = windowRect(banner);
  clickAt({r.right - 9 - 10, r.top + 8 + 10});  // the close picture
  run.waitForExit();
  return ok;
}

// The preview picture stretched over the preview's own window (started without a host: under
// Wine nothing a process paints into another process's window reaches the screen).
bool shootPreview(const std::wstring& packages, const std::wstring& folder) {
  PlayerProcess run(packages + L"\\extras.scr", L"/p");
  const HWND window = run.waitForVisibleWindow();
  if (!window) return fail(L"no preview window");
  const bool ok = shootArea(windowRect(window), folder, L"preview");
  run.closeWindows();
  run.waitForExit();
  return ok;
}

// A Flash item whose end is not watched: the test control's checkerboard in the movie's panel
// on the black screen.
bool shootFlashMovie(const std::wstring& packages, const std::wstring& folder) {
  PlayerProcess run(packages + L"\\flashheld.scr", L"/s");
  if (!run.waitForVisibleWindow()) return fail(L"no show window");
  const RECT s = screenRect();
  const auto movieOnScreen = [&] {
    const COLORREF c = screenPixel(s.right / 2, s.bottom / 2);
    return c == testcontrol::kSquareColour0 || c == testcontrol::kSquareColour1;
  };
  const bool ok = pollUntil(movieOnScreen, 20000) ? shootArea(s, folder, L"flash-movie") : fail(L"no movie on screen");
  run.closeWindows();
  run.waitForExit();
  return ok;
}

// A vector movie of our own writing played by the player's own movie player (no control
// anywhere): the movie's panel on the black screen while its rectangle moves.
bool shootOwnMovie(const std::wstring& packages, const std::wstring& folder) {
  namespace vm = fixtures::vector_movie;
  PlayerProcess run(packages + L"\\ownmovie.scr", L"/s");
  if (!run.waitForVisibleWindow()) return fail(L"no show window");
  const RECT s = screenRect();
  const RECT panel{s.right / 2 - (vm::kWidth + 1) / 2, s.bottom / 2 - (vm::kHeight + 1) / 2,
                   s.right / 2 - (vm::kWidth + 1) / 2 + vm::kWidth + 1, s.bottom / 2 - (vm::kHeight + 1) / 2 + vm::kHeight + 1};
  const auto rectangleAt = [&](int x) {
    const COLORREF c = screenPixel(panel.left + x, panel.top + vm::kRectTop + vm::kRectHeight / 2);
    return c == RGB(vm::kRectangle.r, vm::kRectangle.g, vm::kRectangle.b);
  };
  const bool ok = pollUntil([&] { return rectangleAt(160) && !rectangleAt(60); }, 30000)
                      ? shootArea({panel.left - 40, panel.top - 40, panel.right + 40, panel.bottom + 40}, folder, L"own-movie")
                      : fail(L"no vector movie on screen");
  run.closeWindows();
  run.waitForExit();
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    fwprintf(stderr, L"usage: show_shots <packages folder> <folder>\n");
    return 2;
  }
  const std::wstring packages = argv[1], folder = argv[2];
  bool ok = shootPresentationBar(packages, folder);
  ok = shootExitBanner(packages, folder) && ok;
  ok = shootPreview(packages, folder) && ok;
  ok = shootFlashMovie(packages, folder) && ok;
  ok = shootOwnMovie(packages, folder) && ok;
  return ok ? 0 : 1;
}
