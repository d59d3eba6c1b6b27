#pragma once

#include <filesystem>
#include <iosfwd>

// `info`: the package's layout, header, strings and tables in readable form.
void describePackage(const std::filesystem::path& file, std::ostream& out);

// `extract`: every member into `folder`, with the player as template.scr and a manifest.json
// from which `build` makes the same package again.
void extractPackage(const std::filesystem::path& file, const std::filesystem::path& folder);
