#pragma once

#include <string>
#include <string_view>

namespace platform {

// Package strings are single-byte text in the system's ANSI code page.
std::wstring ansiToWide(std::string_view text);

}  // namespace platform
