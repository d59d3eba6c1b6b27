// The Windows build of the tool has no WebP, HEIF or AVIF decoder: those pictures need the
// Linux build.
#include "picture_convert.h"

bool CanConvertPictures() { return false; }

PictureConversion ConvertPicture(std::span<const uint8_t>, std::string_view extension) {
  PictureConversion result;
  result.failure = PictureConversion::Failure::Unsupported;
  result.problem = "this build of sspack cannot convert " + std::string(extension) +
                   " pictures; build the package with the Linux build of sspack, or save the picture as JPEG or PNG";
  return result;
}
