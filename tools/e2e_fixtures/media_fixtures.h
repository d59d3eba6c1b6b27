#pragma once

#include <filesystem>

namespace e2e::media {

// Writes the media packages' tones, GIFs, pictures and manifests (e2e_media_packages.h). A
// manifest that needs files made by ffmpeg is written as <name>.json.ffmpeg; the package script
// renames it to <name>.json once it has made them.
bool WriteMediaPackages(const std::filesystem::path& templateFile, const std::filesystem::path& folder);

}  // namespace e2e::media
