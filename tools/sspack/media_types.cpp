#include "media_types.h"

#include <algorithm>
#include <cctype>

namespace {

// Pictures are what the platform's decoders read on every Windows (and under Wine); videos and
// Flash movies are what the player's media players open; music is what its MCI devices play.
// Phones and web pages save pictures and sounds in formats the player cannot read: those are
// converted when the package is built.
constexpr MediaType kMediaTypes[] = {
    {".jpg", MediaKind::Picture},  {".jpeg", MediaKind::Picture},       {".jpe", MediaKind::Picture},
    {".jfif", MediaKind::Picture}, {".png", MediaKind::Picture},        {".bmp", MediaKind::Picture},
    {".dib", MediaKind::Picture},  {".tif", MediaKind::Picture},        {".tiff", MediaKind::Picture},
    {".ico", MediaKind::Picture},  {".gif", MediaKind::AnimatedGif},    {".avi", MediaKind::Video},
    {".wmv", MediaKind::Video},    {".asf", MediaKind::Video},          {".mpg", MediaKind::Video},
    {".mpeg", MediaKind::Video},   {".swf", MediaKind::Flash},
    {".mp3", MediaKind::Music},    {".wav", MediaKind::Music},          {".mid", MediaKind::Music},
    {".midi", MediaKind::Music},   {".wma", MediaKind::Music},
    {".webp", MediaKind::Picture, true}, {".heic", MediaKind::Picture, true}, {".heif", MediaKind::Picture, true},
    {".hif", MediaKind::Picture, true},  {".avif", MediaKind::Picture, true},
    {".ogg", MediaKind::Music, true},    {".oga", MediaKind::Music, true},    {".opus", MediaKind::Music, true},
    {".flac", MediaKind::Music, true},   {".m4a", MediaKind::Music, true},    {".aac", MediaKind::Music, true},
};

// Files people keep beside their pictures that the builder cannot take, with what to do instead.
struct Advice {
  std::string_view extensions;  // space-separated, each with its dot and a trailing space
  std::string_view text;
};
constexpr Advice kAdvice[] = {
    {".mp4 .m4v .mov .mkv .webm .3gp .mts .m2ts ",
     "videos of this kind do not play in the player; convert it to .wmv, .avi or .mpg and add it to the "
     "manifest's Items"},
    {".cr2 .cr3 .nef .arw .dng .orf .rw2 .raf .psd .xcf .svg .jxl ",
     "the player does not show this kind of picture; export it as JPEG or PNG and add it to the manifest's "
     "Items"},
    {".aif .aiff .ape .wv .mka .ac3 ", "convert the sound to .mp3 and add it to the manifest's Melodies"},
};

std::string extensionsWhere(bool (*wanted)(const MediaType&)) {
  std::string list;
  for (const MediaType& t : kMediaTypes)
    if (wanted(t)) list += (list.empty() ? "" : ", ") + std::string(t.extension);
  return list;
}

}  // namespace

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::optional<MediaType> MediaTypeOf(std::string_view extension) {
  const std::string lower = LowerCase(extension);
  for (const MediaType& t : kMediaTypes)
    if (t.extension == lower) return t;
  return std::nullopt;
}

std::optional<MediaKind> MediaKindOf(std::string_view extension) {
  const std::optional<MediaType> type = MediaTypeOf(extension);
  if (!type || type->convertedAtBuild || type->kind == MediaKind::Music) return std::nullopt;
  return type->kind;
}

std::string SupportedExtensions() {
  return extensionsWhere([](const MediaType& t) { return !t.convertedAtBuild && t.kind != MediaKind::Music; });
}
std::string ConvertedPictureExtensions() {
  return extensionsWhere([](const MediaType& t) { return t.convertedAtBuild && t.kind == MediaKind::Picture; });
}
std::string MusicExtensions() {
  return extensionsWhere([](const MediaType& t) { return !t.convertedAtBuild && t.kind == MediaKind::Music; });
}
std::string ConvertedMusicExtensions() {
  return extensionsWhere([](const MediaType& t) { return t.convertedAtBuild && t.kind == MediaKind::Music; });
}

std::string AdviceForOtherFile(std::string_view extension) {
  const std::string lower = LowerCase(extension);
  if (!lower.empty()) {
    for (const Advice& a : kAdvice)
      if (a.extensions.find(lower + " ") != std::string_view::npos) return std::string(a.text);
  }
  return "not a media file the builder takes (it takes " + SupportedExtensions() + ", " +
         ConvertedPictureExtensions() + ", and the music " + MusicExtensions() + ", " + ConvertedMusicExtensions() +
         ")";
}
