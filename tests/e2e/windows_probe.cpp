/*
 * Helpers for end-to-end tests that look at another process's windows from outside. They enumerate
 * a process's windows, read their rectangles, styles, captions and screen pixels, and wait with
 * timeouts scaled by one process-wide slowdown factor. pollUntil pumps the calling thread's
 * messages while it waits, so TestWindow objects made on that thread keep answering.
 * SysCommandProbe creates and polls a named event, and CbtHook loads a hook library from the test
 * program's folder and installs it on one thread. The temp-file helpers deal in bare names, which
 * removeTempFiles joins back onto the temporary folder.
 */
#include "windows_probe.h"

#include <cstdlib>
#include <cwchar>

double slowdown() {
  // The factor is read once per process. A missing variable gives 1, and so does a value of 32 or
  // more characters, since the call then returns the size it needs. Text that _wtof reads as 0 and
  // any value below 1 also give 1, so waits are only ever lengthened; "2.5" gives 2.5.
  static const double factor = [] {
    wchar_t text[32];
    const DWORD n = GetEnvironmentVariableW(L"SSS_E2E_SLOWDOWN", text, 32);
    const double value = n > 0 && n < 32 ? _wtof(text) : 1.0;
    return value >= 1.0 ? value : 1.0;
  }();
  return factor;
}

// The product is truncated toward zero: with a factor of 2.5, 1000 ms becomes 2500 and 3 ms
// becomes 7.
DWORD stretched(DWORD ms) { return static_cast<DWORD>(ms * slowdown()); }

bool pollUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  // The deadline is fixed once, before the first try. done is still tested after each pump, so a
  // condition that comes true as the time runs out still counts.
  const ULONGLONG deadline = GetTickCount64() + stretched(timeoutMs);
  while (true) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (done()) return true;
    if (GetTickCount64() >= deadline) return false;
    // Sleeps at most 20 ms, and wakes early when input or a message arrives for this thread.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

namespace {

// Passed to the callback through the LPARAM; found keeps matching windows in enumeration order.
struct WindowSearch {
  DWORD pid;
  bool visibleOnly;
  std::vector<HWND> found;
};

// Enumeration callbacks are stdcall functions: a lambda would have the wrong calling convention
// on 32-bit Windows.
BOOL CALLBACK collectWindowOfProcess(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == s->pid && (!s->visibleOnly || IsWindowVisible(hwnd))) s->found.push_back(hwnd);
  // Returning TRUE keeps the enumeration going, so every window is checked.
  return TRUE;
}

}  // namespace

std::vector<HWND> topLevelWindows(DWORD processId, bool visibleOnly) {
  WindowSearch search{processId, visibleOnly, {}};
  EnumWindows(collectWindowOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> childWindowsOf(HWND parent, DWORD processId) {
  WindowSearch search{processId, false, {}};
  // EnumChildWindows also reaches children of children; visibility is not checked here.
  EnumChildWindows(parent, collectWindowOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

RECT screenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

RECT rectInParent(HWND child) {
  RECT r = windowRect(child);
  // The RECT is passed as its two corner points, so both corners go from screen coordinates to the
  // parent's client coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LONG styleOf(HWND window) { return GetWindowLongW(window, GWL_STYLE); }
LONG exStyleOf(HWND window) { return GetWindowLongW(window, GWL_EXSTYLE); }

std::wstring captionOf(HWND window) {
  wchar_t text[256];
  int length = GetWindowTextW(window, text, 256);
  // Captions longer than 255 characters come back cut to 255.
  return std::wstring(text, length);
}

bool cursorShowing() {
  CURSORINFO info{};
  info.cbSize = sizeof(info);
  return GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) != 0;
}

COLORREF screenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
  bmi.bmiHeader.biWidth = 1;
  // A negative height makes the one-pixel DIB top-down.
  bmi.bmiHeader.biHeight = -1;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(memory, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, 1, 1, screen, x, y, SRCCOPY);
  // GDI may batch the BitBlt; flushing puts the pixel into bits before it is read.
  GdiFlush();
  DWORD pixel = *static_cast<DWORD*>(bits);
  // The bitmap leaves the memory DC before DeleteObject, because a bitmap still selected into a DC
  // cannot be deleted.
  SelectObject(memory, previous);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // The 32-bit DIB pixel holds blue in the low byte and red in bits 16 to 23; RGB puts them back
  // into COLORREF order.
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

TestWindow::TestWindow(const std::wstring& caption, DWORD style, int x, int y, int width, int height, COLORREF color)
    : brush_(CreateSolidBrush(color)) {
  // The class is registered once per process, on the first construction; DefWindowProcW handles
  // every message.
  static const wchar_t* kClass = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"SSSE2ETestWindow";
    RegisterClassExW(&wc);
    return L"SSSE2ETestWindow";
  }();
  hwnd_ = CreateWindowExW(0, kClass, caption.c_str(), style, x, y, width, height, nullptr, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  SetClassLongPtrW(hwnd_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush_));
  // Shown without activation, so creating the window does not take the focus.
  ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd_);
}

TestWindow::~TestWindow() {
  destroy();
  DeleteObject(brush_);
}

void TestWindow::destroy() {
  if (hwnd_) DestroyWindow(hwnd_);
  // Clearing the handle lets a later destroy or the destructor skip DestroyWindow.
  hwnd_ = nullptr;
}

namespace {
std::wstring eventName(WPARAM command) {
  wchar_t name[64];
  // Only the low 16 bits of the command go into the name, as four upper-case hex digits: 0xF060
  // gives "sss-e2e-syscommand-F060".
  swprintf(name, 64, L"sss-e2e-syscommand-%04X", static_cast<unsigned>(command & 0xFFFF));
  return name;
}
}  // namespace

SysCommandProbe::SysCommandProbe(WPARAM command) : event_(CreateEventW(nullptr, TRUE, FALSE, eventName(command).c_str())) {
  // If an event of that name already exists, CreateEventW opens it and ignores the initial state,
  // so ResetEvent clears a signal left from before.
  ResetEvent(event_);
}

SysCommandProbe::~SysCommandProbe() { CloseHandle(event_); }

CbtHook::CbtHook(DWORD threadId) {
  // If the library or its CbtProc export is missing, hook_ stays null and installed() reports
  // false.
  module_ = LoadLibraryW((testProgramFolder() + L"e2e_hook.dll").c_str());
  if (!module_) return;
  auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module_, "CbtProc")));
  if (proc) hook_ = SetWindowsHookExW(WH_CBT, proc, module_, threadId);
}

CbtHook::~CbtHook() {
  // The hook is removed before the library holding its procedure is unloaded.
  if (hook_) UnhookWindowsHookEx(hook_);
  if (module_) FreeLibrary(module_);
}

std::wstring testProgramFolder() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  // The result keeps its trailing backslash; a path with no backslash gives an empty string, since
  // npos + 1 wraps to 0.
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::vector<std::wstring> tempFiles(const wchar_t* prefix) {
  wchar_t folder[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  std::vector<std::wstring> found;
  WIN32_FIND_DATAW data;
  // Only names come back, without the folder, and folders whose names match are included; no match
  // gives an empty list.
  HANDLE h = FindFirstFileW((std::wstring(folder) + prefix + L"*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return found;
  do found.push_back(data.cFileName);
  while (FindNextFileW(h, &data));
  FindClose(h);
  return found;
}

void removeTempFiles(const wchar_t* prefix) {
  wchar_t folder[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  // GetTempPathW returns a folder ending in a backslash, so the bare names are appended directly;
  // failed deletions are ignored.
  for (const std::wstring& name : tempFiles(prefix)) DeleteFileW((std::wstring(folder) + name).c_str());
}

std::string wineVersion() {
  using GetVersion = const char*(CDECL*)();
  const auto get = reinterpret_cast<GetVersion>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
  // The export is looked up in the already loaded ntdll; when it is absent the result is an empty
  // string.
  return get ? get() : "";
}
