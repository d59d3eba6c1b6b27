/*
 * Builds and parses the file names of per-process copies of the movie control, made of the prefix,
 * the decimal process id and the suffix, and picks out the names whose process has ended.
 * ControlCopyOwner reverses ControlCopyName, ignoring letter case. StaleControlCopies filters
 * names through ControlCopyOwner and asks the caller's isRunning callback about each other
 * process.
 */
#include "app/control_copies.h"

#include <cwctype>

namespace {

constexpr std::wstring_view kPrefix = L"SWFLASH-";
constexpr std::wstring_view kSuffix = L".OCX";

bool sameLetters(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

}  // namespace

std::wstring ControlCopyName(unsigned long processId) {
  return std::wstring(kPrefix) + std::to_wstring(processId) + std::wstring(kSuffix);
}

std::optional<unsigned long> ControlCopyOwner(std::wstring_view fileName) {
  // The strict comparison requires at least one digit, so a name that is only the prefix and the
  // suffix yields nothing.
  if (fileName.size() <= kPrefix.size() + kSuffix.size()) return std::nullopt;
  if (!sameLetters(fileName.substr(0, kPrefix.size()), kPrefix) ||
      !sameLetters(fileName.substr(fileName.size() - kSuffix.size()), kSuffix))
    return std::nullopt;
  const std::wstring_view digits = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
  // Ten digits stay below 9999999999, which cannot overflow the 64-bit accumulator. A value such
  // as 4294967296 passes here and is rejected after the loop.
  if (digits.size() > 10) return std::nullopt;  // more than any 32-bit process id
  unsigned long long id = 0;
  for (wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
    id = id * 10 + static_cast<unsigned>(c - L'0');
  }
  if (id > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<unsigned long>(id);
}

std::vector<std::wstring> StaleControlCopies(const std::vector<std::wstring>& names, unsigned long ownProcessId,
                                             const std::function<bool(unsigned long)>& isRunning) {
  std::vector<std::wstring> stale;
  for (const std::wstring& name : names) {
    const std::optional<unsigned long> owner = ControlCopyOwner(name);
    // Names that are not copies are never returned, and isRunning is only asked about parsed ids
    // other than the own one.
    if (owner && *owner != ownProcessId && !isRunning(*owner)) stale.push_back(name);
  }
  return stale;
}
