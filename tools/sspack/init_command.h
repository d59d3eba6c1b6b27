#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

// `sspack init FOLDER [MANIFEST]`: writes a manifest with every media file of the folder as an
// item (sorted by name; subfolders, unreadable files and names JSON cannot carry are left out
// with a note on `notes`), sensible defaults and the fields a user changes most spelled out,
// so that `sspack build MANIFEST OUT.scr` makes a screen saver of the folder. The manifest goes
// to FOLDER/manifest.json unless named; an existing file is never overwritten. `templatePath`
// is the player template the manifest names. Returns the manifest's path.
std::filesystem::path initManifest(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& manifest,
                                   const std::filesystem::path& templatePath, std::ostream& notes);

// The player template next to the tool in this project's build folders (the Windows builds'
// bin folders), else nothing. `tool` is the running tool's own path.
std::optional<std::filesystem::path> findTemplateNear(const std::filesystem::path& tool);

// `sspack effects`: the effect numbers with their names, one a line.
void listEffects(std::ostream& out);
