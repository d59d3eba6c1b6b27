#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Looking at windows from the outside, with bounded waits.

// How many times slower than native the player runs here: SSS_E2E_SLOWDOWN (scripts/e2e.sh sets it
// for the emulated 32-bit Wine), else 1.
double slowdown();
// A wait sized for native speed, stretched by the slowdown.
DWORD stretched(DWORD ms);

// Polls `done` until it holds or `timeoutMs` (stretched by the slowdown) passes, pumping this
// thread's messages between tries (the test's own windows must answer while the player talks to
// them). True when it held.
bool pollUntil(const std::function<bool()>& done, DWORD timeoutMs = 15000);

// Top-level windows of a process; only visible ones when asked.
std::vector<HWND> topLevelWindows(DWORD processId, bool visibleOnly);

// Child windows (any depth) of `parent` that belong to a process.
std::vector<HWND> childWindowsOf(HWND parent, DWORD processId);

RECT screenRect();
RECT windowRect(HWND window);
RECT rectInParent(HWND child);  // the child's rectangle in its parent's client coordinates
LONG styleOf(HWND window);
LONG exStyleOf(HWND window);
std::wstring captionOf(HWND window);
bool cursorShowing();

// The colour of one screen pixel, read through a screen capture.
COLORREF screenPixel(int x, int y);

// The names of the files in the temporary folder that begin with `prefix`, now.
std::vector<std::wstring> tempFiles(const wchar_t* prefix);
// Deletes them; a player that died before its end leaves its item files to the next start.
void removeTempFiles(const wchar_t* prefix);

// The Wine version the tests run under ("8.0", "10.0"), empty on Windows.
std::string wineVersion();

// A plain top-level window of the test (a preview host, a stand-in for the display settings, a
// backdrop), destroyed with the object unless destroyed before.
class TestWindow {
 public:
  TestWindow(const std::wstring& caption, DWORD style, int x, int y, int width, int height, COLORREF color);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND handle() const { return hwnd_; }
  void destroy();

 private:
  HWND hwnd_ = nullptr;
  HBRUSH brush_ = nullptr;
};

// A named event the CBT hook sets when a system command reaches DefWindowProc in the player.
class SysCommandProbe {
 public:
  explicit SysCommandProbe(WPARAM command);
  ~SysCommandProbe();
  bool reached() const { return WaitForSingleObject(event_, 0) == WAIT_OBJECT_0; }

 private:
  HANDLE event_;
};

// The CBT hook library installed on one thread of the player.
class CbtHook {
 public:
  explicit CbtHook(DWORD threadId);
  ~CbtHook();
  bool installed() const { return hook_ != nullptr; }

 private:
  HMODULE module_ = nullptr;
  HHOOK hook_ = nullptr;
};

// The folder of the running test program.
std::wstring testProgramFolder();
