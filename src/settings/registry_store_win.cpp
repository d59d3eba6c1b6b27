/*
 * Backs the settings store with registry keys under the current user's root. The public openers
 * build a key path from the package title, convert it from the ANSI code page to UTF-16 and open
 * or create the key. A RegKey inside the store owns the handle and closes it when the store is
 * destroyed. Reads sort each value into absent, DWORD, text or other, so a reader can tell a
 * missing value from one of the wrong type.
 */
#include "settings/registry_store.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace {

// Converts in two passes: the first call, with no buffer, returns the UTF-16 length, and the
// second fills a string of exactly that length. Empty input returns before either call.
std::wstring fromAnsi(std::string_view s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// Value names are plain ASCII.
std::wstring wideName(std::string_view name) { return std::wstring(name.begin(), name.end()); }

// Deleted copying keeps one owner per handle, so no handle is closed twice.
class RegKey {
 public:
  explicit RegKey(HKEY key) : key_(key) {}
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  ~RegKey() { RegCloseKey(key_); }
  HKEY get() const { return key_; }

 private:
  HKEY key_;
};

class RegistrySettingsStore final : public SettingsStore {
 public:
  explicit RegistrySettingsStore(HKEY key) : key_(key) {}

  // A first query with no buffer learns the type and byte size. Only a DWORD of exactly four bytes
  // is read as a number, and strings go to readText. Any other type, or a failed query, yields
  // Other rather than nullopt, so nullopt always means the value is missing.
  std::optional<StoredValue> read(std::string_view name) const override {
    std::wstring wname = wideName(name);
    DWORD type = 0, size = 0;
    LONG rc = RegQueryValueExW(key_.get(), wname.c_str(), nullptr, &type, nullptr, &size);
    if (rc == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (rc != ERROR_SUCCESS) return StoredValue::ofOther();
    if (type == REG_DWORD && size == sizeof(DWORD)) {
      DWORD value = 0;
      if (RegQueryValueExW(key_.get(), wname.c_str(), nullptr, nullptr,
                           reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) {
        return StoredValue::ofOther();
      }
      return StoredValue::ofDword(value);
    }
    if (type == REG_SZ || type == REG_EXPAND_SZ) return readText(wname, size);
    return StoredValue::ofOther();
  }

  bool writeDword(std::string_view name, uint32_t value) override {
    DWORD v = value;
    return RegSetValueExW(key_.get(), wideName(name).c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&v), sizeof v) == ERROR_SUCCESS;
  }

  bool writeText(std::string_view name, std::u16string_view value) override {
    std::wstring w(value.begin(), value.end());
    // The byte count includes the terminating NUL: "ab" is written as 3 wide characters, 6 bytes.
    DWORD bytes = static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key_.get(), wideName(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(w.c_str()), bytes) == ERROR_SUCCESS;
  }

  bool remove(std::string_view name) override {
    LONG rc = RegDeleteValueW(key_.get(), wideName(name).c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
  }

 private:
  // A stored string need not carry its terminator; it ends at the first NUL or its size.
  StoredValue readText(const std::wstring& wname, DWORD size) const {
    // One zeroed element more than the reported size keeps the buffer terminated; a 6-byte value
    // gets 4 elements, and 3 of them are offered to the query.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
    if (RegQueryValueExW(key_.get(), wname.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS) {
      return StoredValue::ofOther();
    }
    std::u16string text;
    // Stops at the first NUL or at the end of the bytes actually returned, whichever comes first.
    for (size_t i = 0; i < bytes / sizeof(wchar_t) && buffer[i] != L'\0'; ++i) {
      text.push_back(static_cast<char16_t>(buffer[i]));
    }
    return StoredValue::ofText(std::move(text));
  }

  RegKey key_;
};

std::unique_ptr<SettingsStore> openRegistryKey(const std::string& path) {
  HKEY key = nullptr;
  // KEY_QUERY_VALUE alone means this store can read but not write.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, fromAnsi(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return nullptr;
  }
  return std::make_unique<RegistrySettingsStore>(key);
}

std::unique_ptr<SettingsStore> createRegistryKey(const std::string& path) {
  HKEY key = nullptr;
  // Asks for both query and set access, so the same store can read back what it writes.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, fromAnsi(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  return std::make_unique<RegistrySettingsStore>(key);
}

}  // namespace

std::unique_ptr<SettingsStore> openRegistrySettings(std::string_view title) {
  return openRegistryKey(settingsKeyPath(title));
}

std::unique_ptr<SettingsStore> createRegistrySettings(std::string_view title) {
  return createRegistryKey(settingsKeyPath(title));
}

std::unique_ptr<SettingsStore> createRegistryPlaylist(std::string_view title) {
  return createRegistryKey(playlistKeyPath(title));
}
