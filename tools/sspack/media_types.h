#pragma once

#include <optional>
#include <string>
#include <string_view>

// The files a screen saver is made of, by extension: what `init` picks from a folder and what
// `build` accepts as an item or a track.
enum class MediaKind { Picture, AnimatedGif, Video, Flash, Music };

struct MediaType {
  std::string_view extension;  // lower case, with the dot
  MediaKind kind;
  // The player cannot read the file as it is: `build` converts it into one it can (pictures into
  // PNG or JPEG, sounds into MP3).
  bool convertedAtBuild = false;
};

// The type of a file by its extension (with the dot, any case); nothing for a file that is no
// media the builder takes.
std::optional<MediaType> MediaTypeOf(std::string_view extension);

// The kind of a file the player shows or plays as it is; nothing for every other file.
std::optional<MediaKind> MediaKindOf(std::string_view extension);

// Whether items of this kind are pictures the builder decodes (still pictures and GIFs).
constexpr bool IsPicture(MediaKind kind) { return kind == MediaKind::Picture || kind == MediaKind::AnimatedGif; }

// Extensions for messages: ".jpg, .jpeg, ...".
std::string SupportedExtensions();          // items the player shows as they are
std::string ConvertedPictureExtensions();   // pictures converted at build time
std::string MusicExtensions();              // tracks the player plays as they are
std::string ConvertedMusicExtensions();     // tracks converted to MP3 at build time

// Why a file of a folder is no media the builder takes, and what to do about it, for a file
// with this extension: "the player does not play .mp4 videos; ...".
std::string AdviceForOtherFile(std::string_view extension);

std::string LowerCase(std::string_view text);
