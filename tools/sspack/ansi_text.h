#pragma once

#include <string>
#include <string_view>

// Package texts are single-byte Windows-1252 (Western) text; manifests and the console use
// UTF-8. Throws SspackError naming `what` for invalid UTF-8 or a character the code page lacks.
std::string utf8ToAnsi(std::string_view utf8, std::string_view what);
std::string ansiToUtf8(std::string_view ansi);
