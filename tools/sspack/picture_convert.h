#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Pictures the player cannot read (WebP, HEIC/HEIF, AVIF), turned when the package is built into
// files it can: a PNG when the picture has transparency or was stored without loss, else a JPEG
// of quality 95; upright by the picture's own orientation (EXIF, or the HEIF rotation and
// mirror), at its own size.

struct ConvertedPicture {
  std::vector<uint8_t> bytes;
  std::string ext;  // ".png" or ".jpg"
  int width = 0;    // upright
  int height = 0;
};

struct PictureConversion {
  enum class Failure {
    None,
    Damaged,      // the file does not decode: the show would have a gap
    Unsupported,  // it decodes, but the player could not show the result (too large, animated)
  };
  std::optional<ConvertedPicture> picture;
  Failure failure = Failure::None;
  std::string problem;  // what is wrong and, where there is one, what to do about it
};

// Converts one picture; `extension` is lower case with the dot (".webp", ".heic", ...).
PictureConversion ConvertPicture(std::span<const uint8_t> bytes, std::string_view extension);

// Whether this build of the tool converts pictures (the Windows build has no decoders for them).
bool CanConvertPictures();
