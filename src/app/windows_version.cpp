/*
 * Maps the reported platform, version numbers and service-pack text onto the program's release
 * codes; any combination not listed gives wvUnknown.
 */
#include "app/windows_version.h"

int classifyWindowsVersion(const ReportedVersion& v) {
  using P = ReportedVersion::Platform;
  if (v.platform == P::Windows9x) {
    if (v.major == 4 && v.minor == 0) return wvWin95;
    if (v.major == 4 && v.minor == 10) {
      // Second Edition is told apart by an 'A' as the second service-pack character.
      return v.servicePack.size() >= 2 && v.servicePack[1] == L'A' ? wvWin98SE : wvWin98;
    }
    if (v.major == 4 && v.minor == 90) return wvWinME;
    return wvUnknown;
  }
  if (v.platform == P::WindowsNT) {
    if (v.major <= 4) return wvWinNT4;
    if (v.major == 5 && v.minor == 0) return wvWin2000;
    if (v.major == 5 && v.minor == 1) return wvWinXP;
    if (v.major == 6) return wvWinNT6;
    return wvUnknown;
  }
  return wvUnknown;
}
