#pragma once

#include <filesystem>

// Copies the manifest's template to `output` with the package appended. The output appears
// whole or not at all.
void buildScreenSaver(const std::filesystem::path& manifest, const std::filesystem::path& output);
