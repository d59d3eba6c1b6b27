#pragma once

#include <filesystem>
#include <iostream>
#include <ostream>

struct BuildOptions {
  bool strict = false;       // a picture that does not decode is an error, not a warning
  bool convertWebp = false;  // still WebP pictures become PNG items instead of an error
};

// Copies the template named by the manifest to `output` and appends the package. Every item is
// checked first: an extension the player does not show and a manifest without items are
// errors; a picture that does not decode is a warning on `warnings` (an error when strict).
void buildScreenSaver(const std::filesystem::path& manifest, const std::filesystem::path& output,
                      const BuildOptions& options = {}, std::ostream& warnings = std::cerr);
