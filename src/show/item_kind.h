#pragma once

#include <string>

namespace show {

enum class ItemKind { Flash, Video, AnimatedGif, Picture };

// The kind of an item from its stored extension (at most 5 characters, ending early at a
// NUL, compared in upper case).
ItemKind KindOfExtension(const std::string& extension);

// The stored extension as the item loader reads it: at most 5 characters, cut at a NUL.
std::string NormalisedExtension(const std::string& extension);

}  // namespace show
