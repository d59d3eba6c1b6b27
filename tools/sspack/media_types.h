#pragma once

#include <optional>
#include <string>
#include <string_view>

// The files the player shows, by extension: what `init` picks from a folder and what `build`
// accepts as an item.
enum class MediaKind { Picture, AnimatedGif, Video, Flash };

// The kind of a file by its extension (with the dot, any case); nothing for a file the player
// does not show.
std::optional<MediaKind> MediaKindOf(std::string_view extension);

// The supported extensions, for messages: ".bmp, .dib, ...".
std::string SupportedExtensions();

std::string LowerCase(std::string_view text);
