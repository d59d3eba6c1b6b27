// Fuzzes the interface texts: the package string parsed for the panel's section, and Translate
// of captions taken from the same bytes. The first line of the input names the section.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/interface_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = input.find('\n');
  const std::string_view section = lineEnd == std::string_view::npos ? "Screen Saver" : input.substr(0, lineEnd);
  const InterfaceTexts texts = ParseInterfaceTexts(input, section);
  if (texts.keys().size() != texts.values().size()) __builtin_trap();
  // Every key found translates; a text without a key comes back unchanged.
  for (const std::string& key : texts.keys()) texts.Translate(key);
  for (std::string_view caption : {std::string_view("General"), input.substr(0, 16), std::string_view("\r\n")}) {
    const std::string out = texts.Translate(caption);
    if (texts.keys().empty() && out != caption) __builtin_trap();
  }
  return 0;
}
