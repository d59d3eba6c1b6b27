#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

std::vector<uint8_t> readWholeFile(const std::filesystem::path& path);

// Writes the parts one after the other into a temporary file beside `path` and renames it over
// `path` only when everything was written, so a failure never leaves a half-written output.
void writeFileAtomically(const std::filesystem::path& path,
                         std::span<const std::span<const uint8_t>> parts);
void writeFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
