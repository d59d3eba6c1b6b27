// Fuzzes the screen-saver command line: the input is UTF-16 (little-endian pairs of bytes), as
// the system hands the program its command line; split, mode letter, request, window handle
// and the presentation name check.

#include <cstddef>
#include <cstdint>
#include <string>

#include "screensaver/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::wstring line;
  for (size_t i = 0; i + 1 < size; i += 2) line.push_back(static_cast<wchar_t>(data[i] | data[i + 1] << 8));
  const std::vector<std::wstring> params = screensaver::splitCommandLine(line);
  for (const std::wstring& p : params)
    if (p.empty() && line.find(L'"') == std::wstring::npos) __builtin_trap();  // only quotes make empty ones
  const std::wstring first = params.size() > 1 ? params[1] : std::wstring();
  screensaver::requestForLetter(screensaver::modeLetter(first));
  if (params.size() > 2) screensaver::windowHandleParam(params[2]);
  screensaver::windowHandleParam(line);
  if (!params.empty()) screensaver::isPresentationFileName(params[0]);
  return 0;
}
