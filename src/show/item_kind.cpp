/*
 * Tells an item's kind from its stored extension, cut to five characters and at any NUL, then
 * upper-cased: the Flash list is checked first, then the video list, then .GIF, and anything else
 * is a picture.
 */
#include "show/item_kind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace show {

std::string NormalisedExtension(const std::string& extension) {
  // substr stops at the string's end, so a shorter extension is kept whole, while ".jpegx" becomes
  // ".jpeg".
  std::string e = extension.substr(0, 5);
  if (size_t nul = e.find('\0'); nul != std::string::npos) e.resize(nul);
  return e;
}

ItemKind KindOfExtension(const std::string& extension) {
  std::string e = NormalisedExtension(extension);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  static constexpr std::array<std::string_view, 2> flash = {".SWF", ".FLA"};
  static constexpr std::array<std::string_view, 5> video = {".ASF", ".WMV", ".AVI", ".MPEG", ".MPG"};
  if (std::find(flash.begin(), flash.end(), e) != flash.end()) return ItemKind::Flash;
  if (std::find(video.begin(), video.end(), e) != video.end()) return ItemKind::Video;
  if (e == ".GIF") return ItemKind::AnimatedGif;
  return ItemKind::Picture;
}

}  // namespace show
