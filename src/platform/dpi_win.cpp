/*
 * Finds a window's DPI and builds the message font for a given DPI. Each function resolves its
 * newer user32 entry point once at run time and falls back to the system-wide DPI when that entry
 * point is missing.
 */
#include "platform/dpi.h"

namespace platform {

int WindowDpi(HWND window) {
  // GetDpiForWindow exists from Windows 10 on; older systems have one DPI for every monitor.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // The static is looked up only once per process, on the first call.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow && window) {
    // A zero result falls through to the screen DPI.
    if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
  }
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi : 96;
}

GdiObject messageFont(int dpi, int pointSize, bool bold) {
  // The per-DPI query exists from Windows 10 on; before, the one system DPI is scaled.
  using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = reinterpret_cast<SystemParametersInfoForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  LOGFONTW font{};
  if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, static_cast<UINT>(dpi))) {
    font = metrics.lfMessageFont;
  } else if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
    font = metrics.lfMessageFont;
    // The plain metrics are at the system DPI, so the height is rescaled: -12 at 96 becomes
    // MulDiv(-12, 144, 96) = -18 at 144.
    font.lfHeight = MulDiv(font.lfHeight, dpi, WindowDpi(nullptr));
  } else {
    // A negative height asks for character height, so 9 points at 96 DPI gives -12 pixels.
    font.lfHeight = -MulDiv(9, dpi, 72);
    lstrcpynW(font.lfFaceName, L"Segoe UI", LF_FACESIZE);
  }
  if (pointSize > 0) font.lfHeight = -MulDiv(pointSize, dpi, 72);
  if (bold) font.lfWeight = FW_BOLD;
  return GdiObject(CreateFontIndirectW(&font));
}

}  // namespace platform
