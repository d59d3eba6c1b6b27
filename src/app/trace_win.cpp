/*
 * Sends each label, newline-terminated, to the debugger only when SSS_TRACE is defined.
 */
#include "app/trace.h"

#include <string>

#include "platform/win32.h"

void Trace([[maybe_unused]] std::wstring_view text) {
#ifdef SSS_TRACE
  std::wstring line(text);
  line += L"\n";
  OutputDebugStringW(line.c_str());
#endif
}
