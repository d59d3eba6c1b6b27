/*
 * Keeps each package's test settings under HKEY_CURRENT_USER\Software\Vistamoor: a global
 * environment deletes that whole tree before the tests, and each SettingsKey deletes its own title
 * subkey when made and when destroyed. Writes and reads go through the title path plus an optional
 * subkey.
 */
#include "settings_key.h"

#include <gtest/gtest.h>

namespace {

// A run starts with no stored settings at all: values stored by an earlier run in the same
// prefix would override the packages' defaults.
class NoStoredSettings : public testing::Environment {
 public:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vistamoor"); }
};

[[maybe_unused]] testing::Environment* const kNoStoredSettings =
    testing::AddGlobalTestEnvironment(new NoStoredSettings);

}  // namespace

SettingsKey::SettingsKey(const char* title) : path_(L"Software\\Vistamoor\\") {
  // Each byte is widened to one wchar_t with no code page conversion, so titles are taken as
  // ASCII.
  for (const char* c = title; *c; ++c) path_ += static_cast<wchar_t>(*c);
  remove();
}

SettingsKey::~SettingsKey() { remove(); }

void SettingsKey::remove() const { RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }

std::wstring SettingsKey::pathOf(const wchar_t* subkey) const {
  return subkey ? path_ + L"\\" + subkey : path_;
}

void SettingsKey::setNumber(const wchar_t* name, DWORD value, const wchar_t* subkey) const {
  RegSetKeyValueW(HKEY_CURRENT_USER, pathOf(subkey).c_str(), name, REG_DWORD, &value, sizeof(value));
}

void SettingsKey::setText(const wchar_t* name, const std::wstring& value, const wchar_t* subkey) const {
  RegSetKeyValueW(HKEY_CURRENT_USER, pathOf(subkey).c_str(), name, REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::optional<SettingsKey::Value> SettingsKey::read(const wchar_t* name, const wchar_t* subkey) const {
  const std::wstring path = pathOf(subkey);
  Value value;
  // With a null data buffer, this first call only reports the value's size in bytes.
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY, &value.type, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  // One extra wchar_t keeps text null-terminated; a DWORD's 4 bytes give 3 wchar_t (6 bytes),
  // enough to hold it.
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, path.c_str(), name, RRF_RT_ANY, nullptr, data.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (value.type == REG_DWORD) {
    value.number = *reinterpret_cast<const DWORD*>(data.data());
  } else {
    // c_str() stops at the first null, dropping the padding.
    value.text = data.c_str();
  }
  return value;
}
