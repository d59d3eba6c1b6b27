#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// One named value as the store holds it. Strings are UTF-16 code units, as the registry keeps
// them, so that no code page conversion can hide a character the reader must reject.
struct StoredValue {
  enum class Kind { Dword, Text, Other };
  Kind kind = Kind::Other;
  uint32_t dword = 0;
  std::u16string text;

  static StoredValue ofDword(uint32_t v) { return {Kind::Dword, v, {}}; }
  static StoredValue ofText(std::u16string v) { return {Kind::Text, 0, std::move(v)}; }
  static StoredValue ofOther() { return {}; }
};

// Where the user's settings of one screen saver live: a registry key in the player, memory in
// tests. Writes report whether the value was stored.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<StoredValue> read(std::string_view name) const = 0;
  virtual bool writeDword(std::string_view name, uint32_t value) = 0;
  virtual bool writeText(std::string_view name, std::u16string_view value) = 0;
  // Deletes a value; true when it is gone afterwards (also when there was none).
  virtual bool remove(std::string_view name) = 0;
};

class MemorySettingsStore final : public SettingsStore {
 public:
  std::optional<StoredValue> read(std::string_view name) const override {
    auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  bool writeDword(std::string_view name, uint32_t value) override {
    values_[std::string(name)] = StoredValue::ofDword(value);
    return true;
  }
  bool writeText(std::string_view name, std::u16string_view value) override {
    values_[std::string(name)] = StoredValue::ofText(std::u16string(value));
    return true;
  }
  bool remove(std::string_view name) override {
    values_.erase(std::string(name));
    return true;
  }
  void put(std::string_view name, StoredValue value) { values_[std::string(name)] = std::move(value); }
  const std::map<std::string, StoredValue>& values() const { return values_; }

 private:
  std::map<std::string, StoredValue> values_;
};
