#include "media_types.h"

#include <algorithm>
#include <cctype>

namespace {

struct MediaType {
  std::string_view extension;
  MediaKind kind;
};

// Pictures are what the platform's decoders read on every Windows (and under Wine); videos and
// Flash movies are what the player's media players open.
constexpr MediaType kMediaTypes[] = {
    {".jpg", MediaKind::Picture},   {".jpeg", MediaKind::Picture}, {".jpe", MediaKind::Picture},
    {".jfif", MediaKind::Picture},  {".png", MediaKind::Picture},  {".bmp", MediaKind::Picture},
    {".dib", MediaKind::Picture},   {".tif", MediaKind::Picture},  {".tiff", MediaKind::Picture},
    {".ico", MediaKind::Picture},   {".gif", MediaKind::AnimatedGif}, {".avi", MediaKind::Video},
    {".wmv", MediaKind::Video},     {".asf", MediaKind::Video},    {".mpg", MediaKind::Video},
    {".mpeg", MediaKind::Video},    {".swf", MediaKind::Flash},
};

}  // namespace

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::optional<MediaKind> MediaKindOf(std::string_view extension) {
  const std::string lower = LowerCase(extension);
  for (const MediaType& t : kMediaTypes)
    if (t.extension == lower) return t.kind;
  return std::nullopt;
}

std::string SupportedExtensions() {
  std::string list;
  for (const MediaType& t : kMediaTypes) list += (list.empty() ? "" : ", ") + std::string(t.extension);
  return list;
}
