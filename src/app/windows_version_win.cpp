#include "app/windows_version.h"

#include <windows.h>

int GetWindowsVersion() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // The plain query: without a compatibility section in the manifest, Windows 8 and later report
  // 6.2, which keeps them in the NT 6 class the program's choices were made for.
  if (!GetVersionExW(&info)) return wvUnknown;
  ReportedVersion v;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s: v.platform = ReportedVersion::Platform::Win32s; break;
    case VER_PLATFORM_WIN32_WINDOWS: v.platform = ReportedVersion::Platform::Windows9x; break;
    case VER_PLATFORM_WIN32_NT: v.platform = ReportedVersion::Platform::WindowsNT; break;
    default: v.platform = ReportedVersion::Platform::Other; break;
  }
  v.major = info.dwMajorVersion;
  v.minor = info.dwMinorVersion;
  v.servicePack = info.szCSDVersion;
  return classifyWindowsVersion(v);
}
