#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// The player under test, in one place: which file runs. The test packages are the template with
// a package appended (built by scripts/e2e.sh into SSS_E2E_PACKAGES, by default ..\e2e\packages
// beside the tests' folder). SSS_E2E_PLAYER names another player for the protocol tests; their
// default is the protocol package.
struct PlayerUnderTest {
  std::wstring path;

  static PlayerUnderTest fromEnvironment();
  // The test package <name>.scr.
  static PlayerUnderTest package(const char* name);
  // The template without a package (ssplayer.scr beside the tests).
  static PlayerUnderTest bareTemplate();
  // A copy of the player under another file name in the test's temporary folder (the presentation
  // runs under a name ending in .exe).
  std::wstring copyAs(const std::wstring& fileName) const;
};

// A media file the package build left in the packages' folder (e.g. L"real\\melody.mp3").
std::wstring packageMediaFile(const wchar_t* relative);

// One run of the player: started with a command line and null standard handles; ended (and, if
// it still runs, terminated) with the object.
class PlayerProcess {
 public:
  PlayerProcess(const std::wstring& program, const std::wstring& arguments);
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD id() const { return processId_; }

  // The first visible top-level window of the player, once it has one.
  HWND waitForVisibleWindow(DWORD timeoutMs = 20000) const;
  std::vector<HWND> visibleWindows() const;
  std::vector<HWND> allWindows() const;

  // Asks every visible window of the player to close, as a user would.
  void closeWindows() const;

  // The exit code once the process has ended within the time; nothing while it still runs.
  std::optional<DWORD> waitForExit(DWORD timeoutMs = 20000) const;

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
};
