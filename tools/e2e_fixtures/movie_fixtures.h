#pragma once

#include <filesystem>

namespace e2e::movies {

// Writes the own-movie package's picture, movies and manifest (e2e_movie_packages.h). The
// manifest needs the movie ffmpeg writes: it is written as <name>.json.ffmpeg.
bool WriteMoviePackages(const std::filesystem::path& templateFile, const std::filesystem::path& folder);

}  // namespace e2e::movies
