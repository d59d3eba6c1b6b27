// Screenshots of the configuration panel's pages, its about box and its playlist editor, taken
// from the real player: panel_shots <player.scr> <folder>. Run by scripts/screenshots.sh.
#include <windows.h>

#include <cstdio>
#include <string>

#include "input_driver.h"
#include "panel_driver.h"
#include "player_process.h"
#include "windows_probe.h"

namespace {

bool shoot(HWND window, const std::wstring& folder, const wchar_t* name) {
  Sleep(400);  // let the last input's repaint reach the screen
  const std::wstring file = folder + L"\\" + name + L".png";
  const bool saved = saveWindowPng(window, file);
  fwprintf(stdout, L"%ls %ls\n", saved ? L"wrote" : L"could not write", file.c_str());
  return saved;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    fwprintf(stderr, L"usage: panel_shots <player.scr> <folder>\n");
    return 2;
  }
  const std::wstring folder = argv[2];
  // A few entries of the own playlist, so that the editor shows what it holds.
  const wchar_t* key = L"Software\\Vistamoor\\Sunny Days\\PlayList";
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vistamoor\\Sunny Days");
  const wchar_t* tracks[] = {L"C:\\Music\\Morning Walk.mp3", L"C:\\Music\\Rain On The Roof.wav",
                             L"C:\\Music\\Evening Tune.mid"};
  for (int i = 0; i < 3; ++i) {
    const std::wstring name = L"item" + std::to_wstring(i);
    RegSetKeyValueW(HKEY_CURRENT_USER, key, name.c_str(), REG_SZ, tracks[i],
                    static_cast<DWORD>((wcslen(tracks[i]) + 1) * sizeof(wchar_t)));
  }

  PlayerProcess run(argv[1], L"/c");
  HWND panel = run.waitForVisibleWindow();
  if (!panel) {
    fwprintf(stderr, L"no panel window\n");
    return 1;
  }
  HWND tabs = findControl(panel, L"SysTabControl32");
  const wchar_t* pages[] = {L"panel-general", L"panel-position", L"panel-effects", L"panel-sound", L"panel-behavior"};
  bool ok = tabs != nullptr;
  for (int i = 0; ok && i < 5; ++i) {
    clickTab(tabs, i);
    if (i == 2) {
      // An effect chosen in the list plays in the preview box.
      HWND list = findControl(panel, L"ListBox");
      RECT r = windowRect(list);
      clickAt({r.left + 60, r.top + 8 + 16 * 4});
      Sleep(1500);
    }
    ok = shoot(panel, folder, pages[i]);
  }

  // Moved to a monitor of 150 % and back: the panel is made again at that DPI.
  const RECT first = windowRect(panel);
  const RECT larger{0, 0, (first.right - first.left) * 3 / 2, (first.bottom - first.top) * 3 / 2};
  ok = ok && sendDpiChanged(panel, 144, larger) && shoot(panel, folder, L"panel-moved-to-144-dpi");
  ok = ok && sendDpiChanged(panel, 96, first);
  tabs = findControl(panel, L"SysTabControl32");

  clickTab(tabs, 0);
  if (HWND about = findControl(panel, L"Button", L"About...")) {
    clickControl(about);
    if (HWND box = waitForTopLevel(run.id(), L"About")) {
      ok = shoot(box, folder, L"about") && ok;
      pressKey(VK_ESCAPE);
    } else {
      ok = false;
    }
  }

  clickTab(tabs, 3);
  if (HWND edit = findControl(panel, L"Button", L"Edit My Playlist...")) {
    clickControl(edit);
    if (HWND editor = waitForTopLevel(run.id(), L"My Playlist")) {
      ok = shoot(editor, folder, L"playlist-editor") && ok;
      pressKey(VK_ESCAPE);
    } else {
      ok = false;
    }
  }
  Sleep(300);
  run.closeWindows();
  run.waitForExit();
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vistamoor\\Sunny Days");
  return ok ? 0 : 1;
}
