#pragma once

#include <filesystem>
#include <string_view>

#include "package/package_writer.h"

// What `build` makes: the template to copy and the package to append to it.
struct BuildPlan {
  std::filesystem::path templatePath;
  PackageContent content;
};

// Reads a JSON manifest and every file it names; relative paths count from `baseDir`.
// Throws SspackError naming the field or file for an unknown field, a value of the wrong type
// or out of range, or a file that cannot be read.
BuildPlan parseManifest(std::string_view jsonText, const std::filesystem::path& baseDir);
BuildPlan loadManifest(const std::filesystem::path& manifestPath);
