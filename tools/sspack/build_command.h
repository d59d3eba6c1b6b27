#pragma once

#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>

struct BuildOptions {
  bool strict = false;       // a picture or sound with a problem is an error, not a warning
  bool convertWebp = false;  // kept for older scripts: WebP pictures are always converted now
  bool quiet = false;        // no progress line, notes or summary; warnings and errors only
  bool progress = false;     // a progress line (on a terminal)
  std::optional<std::filesystem::path> templatePath;  // instead of the manifest's Template
};

// Copies the template named by the manifest to `output` and appends the package. Every item,
// sound and melody is checked first and converted where the player cannot read it (see
// item_checks.h); without a preview picture in the manifest, one is made from the first picture.
// Warnings, progress and the summary go to `log`. Nothing is written unless everything worked.
void buildScreenSaver(const std::filesystem::path& manifest, const std::filesystem::path& output,
                      const BuildOptions& options = {}, std::ostream& log = std::cerr);
