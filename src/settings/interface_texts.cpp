/*
 * Builds and queries replacement captions: ParseInterfaceTexts keeps the key=value pairs of the
 * named section in two parallel vectors, and Translate finds a caption among the keys after
 * writing its CR LF breaks as the break code.
 */
#include "settings/interface_texts.h"

namespace {

constexpr std::string_view kBreakCode = "#13";
constexpr std::string_view kCrLf = "\r\n";

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  size_t pos = 0;
  // Each match is replaced and the search resumes after it; e.g. "a\r\nb" becomes "a#13b".
  for (size_t hit; (hit = s.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
    out.append(s.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(s.substr(pos));
  return out;
}

// Splits at CR LF, lone CR or lone LF; a final line without a terminator counts.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF counts as one break; e.g. "a\r\n\nb" gives "a", "", "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

InterfaceTexts::InterfaceTexts(std::vector<std::string> keys, std::vector<std::string> values)
    : keys_(std::move(keys)), values_(std::move(values)) {}

std::string InterfaceTexts::Translate(std::string_view text) const {
  if (keys_.empty()) return std::string(text);
  std::string key = replaceAll(text, kCrLf, kBreakCode);
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return replaceAll(values_[i], kBreakCode, kCrLf);
  }
  return std::string(text);
}

InterfaceTexts ParseInterfaceTexts(std::string_view text, std::string_view section) {
  std::vector<std::string> keys, values;
  bool inSection = false;  // entries before the first section line belong to no section
  for (std::string_view line : splitLines(text)) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      // Every line without "=" switches section, an empty line included: a match opens it,
      // anything else closes it.
      inSection = line == section;
    } else if (inSection) {
      // Split at the first "=", so "a=b=c" keeps key "a" and value "b=c".
      keys.emplace_back(line.substr(0, eq));
      values.emplace_back(line.substr(eq + 1));
    }
  }
  return InterfaceTexts(std::move(keys), std::move(values));
}
