/*
 * Converts ANSI text in two calls: the first gets the needed length, the second fills a string of
 * exactly that size; empty or failing input gives an empty string.
 */
#include "platform/text.h"

#include <climits>

#include "platform/win32.h"

namespace platform {

std::wstring ansiToWide(std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  int length = static_cast<int>(text.size());
  int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), needed);
  return wide;
}

}  // namespace platform
