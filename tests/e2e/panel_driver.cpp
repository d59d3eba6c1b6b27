/*
 * Drives the player's panel from outside the process. Controls are found by class among a window's
 * descendants in its own process, text is read with a timed WM_GETTEXT, and clicks aim at screen
 * points computed from window rectangles. Tab positions scale design pixels by the screen's
 * vertical DPI. WM_DPICHANGED is faked by placing the suggested rectangle inside the target
 * process. Screenshots become PNG files written by hand: unfiltered 8-bit RGB rows, compressed
 * with zlib, in chunks that each carry a CRC.
 */
#include "panel_driver.h"

#include <zlib.h>

#include <cstdio>

#include "input_driver.h"
#include "screen_capture.h"
#include "windows_probe.h"

namespace {

// GetClassNameW returns 0 on failure, so the length is clamped and yields an empty string; only
// the copied characters are used, so the buffer needs no zeroing.
std::wstring classOf(HWND window) {
  wchar_t name[64];
  int length = GetClassNameW(window, name, 64);
  return std::wstring(name, static_cast<size_t>(length > 0 ? length : 0));
}

// Uses the primary screen's LOGPIXELSY, not the window's own DPI, so `window` is ignored. At 144
// DPI, 38 design pixels become MulDiv(38, 144, 96) = 57.
int designToScreen(HWND window, int pixels) {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  (void)window;
  return MulDiv(pixels, dpi, 96);
}

}  // namespace

std::vector<HWND> findControls(HWND window, const wchar_t* className) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  std::vector<HWND> found;
  for (HWND child : childWindowsOf(window, pid)) {
    // Class names are compared case-insensitively.
    if (_wcsicmp(classOf(child).c_str(), className) == 0) found.push_back(child);
  }
  return found;
}

HWND findControl(HWND window, const wchar_t* className, const std::wstring& text) {
  for (HWND child : findControls(window, className)) {
    // An empty `text` matches the first control of that class in childWindowsOf's order.
    if (text.empty() || controlText(child) == text) return child;
  }
  return nullptr;
}

std::wstring controlText(HWND control) {
  wchar_t text[1024] = L"";
  DWORD_PTR length = 0;
  // A hung or failing control gives an empty string after at most 5 s. The 1024-character buffer
  // caps the text at 1023 characters, and `length` is the count actually copied.
  if (!SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length))
    return L"";
  return std::wstring(text, length);
}

HWND focusedControl(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

POINT centreOf(HWND control) {
  RECT r = windowRect(control);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void clickControl(HWND control) { clickAt(centreOf(control)); }

POINT tabCentre(HWND tabs, int index) {
  RECT r = windowRect(tabs);
  // Tab 1 at 96 DPI: x = left + 2 + 76 + 38 = left + 116, y = top + 12.
  return {r.left + designToScreen(tabs, 2 + 76 * index + 38), r.top + designToScreen(tabs, 12)};
}

void clickTab(HWND tabs, int index) { clickAt(tabCentre(tabs, index)); }

std::wstring visiblePageCaption(HWND tabs) {
  HWND area = GetParent(tabs);
  // Only the direct siblings of the tab control are checked; the first visible SSSPanel among them
  // gives the caption.
  for (HWND child = GetWindow(area, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child != tabs && IsWindowVisible(child) && classOf(child) == L"SSSPanel") return controlText(child);
  }
  return L"";
}

bool sendDpiChanged(HWND window, int dpi, const RECT& suggested) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  // The lParam of WM_DPICHANGED is a RECT pointer read in the receiving process, so the rectangle
  // is copied into memory allocated there.
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return false;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  DWORD_PTR result = 0;
  const bool written = remote && WriteProcessMemory(process, remote, &suggested, sizeof(suggested), nullptr);
  if (!written)
    std::printf("the suggested rectangle could not be written into the panel's process (error %lu)\n", GetLastError());
  const bool sent = written && SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                                   reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 10000, &result);
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return sent;
}

HWND waitForTopLevel(DWORD processId, const std::wstring& caption, DWORD timeoutMs) {
  HWND found = nullptr;
  pollUntil([&] {
    // When several windows share the caption, the last one listed wins.
    for (HWND w : topLevelWindows(processId, true)) {
      if (captionOf(w) == caption) found = w;
    }
    return found != nullptr;
  }, timeoutMs);
  return found;
}

namespace {

void putBigEndian(std::vector<unsigned char>& out, uint32_t v) {
  // Most significant byte first, as PNG requires.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length field counts only the data, while the CRC covers the type and the data together.
void putChunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data) {
  putBigEndian(file, static_cast<uint32_t>(data.size()));
  const size_t start = file.size();
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data.begin(), data.end());
  putBigEndian(file, static_cast<uint32_t>(crc32(0, file.data() + start, static_cast<uInt>(file.size() - start))));
}

}  // namespace

bool saveWindowPng(HWND window, const std::wstring& file) { return saveScreenPng(windowRect(window), file); }

bool saveScreenPng(const RECT& area, const std::wstring& file) { return savePng(ScreenShot(area), file); }

bool savePng(const ScreenShot& shot, const std::wstring& file) {
  std::vector<unsigned char> raw;
  for (int y = 0; y < shot.height(); ++y) {
    // Each row starts with a filter byte of 0 followed by width × 3 RGB bytes, so a 2×1 shot gives
    // 7 raw bytes.
    raw.push_back(0);  // no filter
    for (int x = 0; x < shot.width(); ++x) {
      const COLORREF c = shot.at(x, y);
      raw.insert(raw.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
    }
  }
  // compressBound makes the buffer large enough for any input; compress2 replaces packedSize with
  // the real size.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  packed.resize(packedSize);
  std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  putBigEndian(header, static_cast<uint32_t>(shot.width()));
  putBigEndian(header, static_cast<uint32_t>(shot.height()));
  // Bit depth 8, colour type 2 (truecolour), then compression, filter and interlace 0.
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", packed);
  putChunk(png, "IEND", {});
  FILE* out = _wfopen(file.c_str(), L"wb");
  if (!out) return false;
  const bool written = fwrite(png.data(), 1, png.size(), out) == png.size();
  // fclose always runs; success needs both the full write and a clean close.
  return fclose(out) == 0 && written;
}
