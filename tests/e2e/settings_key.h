#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The registry key that keeps one package's settings (under the package's title). It is removed
// when the object is made and when it goes, so every test starts from the package defaults.
class SettingsKey {
 public:
  explicit SettingsKey(const char* title);
  ~SettingsKey();
  SettingsKey(const SettingsKey&) = delete;
  SettingsKey& operator=(const SettingsKey&) = delete;

  // `subkey` names a key below this one (the playlist's "PlayList"); null for the key itself.
  void setNumber(const wchar_t* name, DWORD value, const wchar_t* subkey = nullptr) const;
  void setText(const wchar_t* name, const std::wstring& value, const wchar_t* subkey = nullptr) const;

  struct Value {
    DWORD type = REG_NONE;
    DWORD number = 0;
    std::wstring text;
  };
  std::optional<Value> read(const wchar_t* name, const wchar_t* subkey = nullptr) const;

 private:
  void remove() const;
  std::wstring pathOf(const wchar_t* subkey) const;
  std::wstring path_;
};
