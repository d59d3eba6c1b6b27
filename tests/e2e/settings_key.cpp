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
  for (const char* c = title; *c; ++c) path_ += static_cast<wchar_t>(*c);
  remove();
}

SettingsKey::~SettingsKey() { remove(); }

void SettingsKey::remove() const { RegDeleteTreeW(HKEY_CURRENT_USER, path_.c_str()); }

void SettingsKey::setNumber(const wchar_t* name, DWORD value) const {
  RegSetKeyValueW(HKEY_CURRENT_USER, path_.c_str(), name, REG_DWORD, &value, sizeof(value));
}

std::optional<SettingsKey::Value> SettingsKey::read(const wchar_t* name) const {
  Value value;
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, path_.c_str(), name, RRF_RT_ANY, &value.type, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, path_.c_str(), name, RRF_RT_ANY, nullptr, data.data(), &size) != ERROR_SUCCESS)
    return std::nullopt;
  if (value.type == REG_DWORD) {
    value.number = *reinterpret_cast<const DWORD*>(data.data());
  } else {
    value.text = data.c_str();
  }
  return value;
}
