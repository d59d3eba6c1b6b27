// The Windows build of the tool has no picture decoders of its own: pictures go unchecked.
#include "picture_check.h"

bool CanCheckPictures() { return false; }

std::optional<std::string> PictureProblem(std::span<const uint8_t>, std::string_view) { return std::nullopt; }

std::optional<std::vector<uint8_t>> WebpToPng(std::span<const uint8_t>, std::string& error) {
  error = "this build of sspack cannot read WebP pictures; use the native build";
  return std::nullopt;
}

std::optional<Bitmap32> DecodeUpright(std::span<const uint8_t>, std::string_view, PictureSize) { return std::nullopt; }
