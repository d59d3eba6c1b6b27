#include "app/panel_links.h"

#include <algorithm>
#include <cctype>

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string websiteAddress(std::string_view url) {
  // A secure address already names its scheme; "http://" in front of it would break it.
  if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) return std::string(url);
  return "http://" + std::string(url);
}
