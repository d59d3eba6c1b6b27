#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/package_writer.h"

// Where an item, sound or melody of the manifest came from, for the checks at build time.
struct ItemSource {
  std::string where;  // "Items[3]"
  std::filesystem::path file;
  bool compress = false;
};

// What `build` makes: the template to copy and the package to append to it.
struct BuildPlan {
  std::filesystem::path templatePath;
  PackageContent content;
  std::vector<ItemSource> itemSources;  // one for each item of `content`
  std::vector<ItemSource> soundSources;   // one for each sound
  std::vector<ItemSource> melodySources;  // one for each melody
  // A picture other than a BMP named as "Preview": the preview is made from it at build time.
  std::optional<ItemSource> previewPicture;
  bool noPreview = false;  // "Preview": null, so none is made either
};

// Reads a JSON manifest and every file it names; relative paths count from `baseDir`.
// Throws SspackError naming the field or file for an unknown field, a value of the wrong type
// or out of range, or a file that cannot be read.
BuildPlan parseManifest(std::string_view jsonText, const std::filesystem::path& baseDir);
BuildPlan loadManifest(const std::filesystem::path& manifestPath);
