#pragma once

#include <string_view>

// Diagnostic trace hook of the close sequence. Does nothing unless the build option SSS_TRACE
// sends the labels to the debugger.
void Trace(std::wstring_view text);
