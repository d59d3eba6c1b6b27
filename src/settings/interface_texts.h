#pragma once

#include <string>
#include <string_view>
#include <vector>

// Replacement captions: pairs of an English caption and its replacement, in the order given.
// An empty set (not yet parsed, or nothing matched) returns every caption unchanged.
class InterfaceTexts {
 public:
  InterfaceTexts() = default;
  InterfaceTexts(std::vector<std::string> keys, std::vector<std::string> values);

  // The replacement of `text`, or `text` itself. The first entry with an exactly equal key wins.
  std::string Translate(std::string_view text) const;

  const std::vector<std::string>& keys() const { return keys_; }
  const std::vector<std::string>& values() const { return values_; }

 private:
  std::vector<std::string> keys_;
  std::vector<std::string> values_;
};

// Keeps the entries ("key=value", split at the first "=") of every part of `text` that a
// section line (a line without "=") named exactly `section`. Lines end at CR LF, CR or LF.
// Nothing is trimmed; "#13" in keys and values stands for a line break.
InterfaceTexts ParseInterfaceTexts(std::string_view text, std::string_view section);
