/*
 * Reads the screen-saver command line in steps: splitCommandLine yields the parameters, modeLetter
 * and requestForLetter turn the first into a request, and windowHandleParam reads the second as a
 * handle value. isPresentationFileName decides from the program's path whether the line is read at
 * all.
 */
#include "screensaver/command_line.h"

#include <limits>

namespace screensaver {
namespace {

// Only the ASCII letters matter to the protocol; other characters keep their case so that no
// locale rule can turn an unrelated letter into S, P, C or A.
wchar_t asciiUpper(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - 32) : c; }

}  // namespace

std::vector<std::wstring> splitCommandLine(const std::wstring& commandLine) {
  std::vector<std::wstring> params;
  size_t i = 0;
  const size_t n = commandLine.size();
  while (true) {
    while (i < n && commandLine[i] <= L' ') ++i;
    if (i >= n) break;
    std::wstring param;
    bool quoted = false;
    // Quotes only switch blank handling; e.g. /p "12 34" gives "/p" and "12 34", and a""b gives
    // "ab".
    while (i < n && (quoted || commandLine[i] > L' ')) {
      if (commandLine[i] == L'"') {
        quoted = !quoted;
      } else {
        param += commandLine[i];
      }
      ++i;
    }
    params.push_back(std::move(param));
  }
  return params;
}

wchar_t modeLetter(const std::wstring& firstParam) {
  // E.g. "/c:1234" and "-c" give 'C', while "/" gives 0.
  return firstParam.size() < 2 ? L'\0' : asciiUpper(firstParam[1]);
}

Request requestForLetter(wchar_t letter) {
  switch (letter) {
    case L'P': return Request::Preview;
    case L'S': return Request::MainSaver;
    case L'A': return Request::PasswordSetting;
    default: return Request::ConfigBox;
  }
}

std::optional<uint32_t> windowHandleParam(const std::wstring& secondParam) {
  size_t i = 0;
  bool negative = false;
  if (i < secondParam.size() && (secondParam[i] == L'+' || secondParam[i] == L'-')) {
    negative = secondParam[i] == L'-';
    ++i;
  }
  if (i == secondParam.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < secondParam.size(); ++i) {
    wchar_t c = secondParam[i];
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
    // Checked after each digit so the value stays small; "4294967296" is refused.
    if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  }
  if (negative) {
    // Negatives reach -2147483648; the cast then wraps them, e.g. "-1" becomes 4294967295.
    if (value > int64_t{1} << 31) return std::nullopt;
    value = -value;
  }
  return static_cast<uint32_t>(value);
}

bool isPresentationFileName(const std::wstring& path) {
  size_t nameStart = path.find_last_of(L"\\/:");
  nameStart = nameStart == std::wstring::npos ? 0 : nameStart + 1;
  size_t dot = path.rfind(L'.');
  // A dot only in a directory, e.g. "C:\a.b\saver", means no extension.
  if (dot == std::wstring::npos || dot < nameStart) return false;
  std::wstring ext = path.substr(dot);
  for (wchar_t& c : ext) c = asciiUpper(c);
  return ext == L".EXE";
}

}  // namespace screensaver
