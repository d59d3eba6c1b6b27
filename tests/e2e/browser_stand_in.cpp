#include "browser_stand_in.h"

#include <filesystem>
#include <fstream>

#include "windows_probe.h"

namespace {

constexpr wchar_t kVersionKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

std::wstring tempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, path);
  // n counts characters without the terminator. The temp path ends in a backslash, so names are
  // appended directly.
  return std::wstring(path, n);
}

bool setProgramFiles(const std::wstring& value) {
  return RegSetKeyValueW(HKEY_LOCAL_MACHINE, kVersionKey, L"ProgramFilesDir", REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

BrowserStandIn::BrowserStandIn() {
  folder_ = tempFolder() + L"sss-e2e-programs";
  CreateDirectoryW(folder_.c_str(), nullptr);
  CreateDirectoryW((folder_ + L"\\Internet Explorer").c_str(), nullptr);
  browser_ = folder_ + L"\\Internet Explorer\\iexplore.exe";
  copied_ = CopyFileW((testProgramFolder() + L"e2e_link_recorder.exe").c_str(), browser_.c_str(), FALSE) != FALSE;
  record_ = tempFolder() + L"sss-e2e-link.txt";
  DeleteFileW(record_.c_str());
  SetEnvironmentVariableW(L"SSS_LINK_RECORD", record_.c_str());
  wchar_t old[MAX_PATH + 1] = {};
  // The size is in bytes, one character short of the zeroed buffer.
  DWORD bytes = sizeof(old) - sizeof(wchar_t);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kVersionKey, L"ProgramFilesDir", RRF_RT_REG_SZ, nullptr, old, &bytes) ==
      ERROR_SUCCESS)
    old_ = old;
  set_ = setProgramFiles(folder_);
}

BrowserStandIn::~BrowserStandIn() {
  // The registry is restored only when the old value could be read at construction.
  if (old_) setProgramFiles(*old_);
  SetEnvironmentVariableW(L"SSS_LINK_RECORD", nullptr);
  DeleteFileW(browser_.c_str());
  DeleteFileW(record_.c_str());
}

std::vector<std::string> BrowserStandIn::recorded() const {
  std::ifstream in{std::filesystem::path(record_)};
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
