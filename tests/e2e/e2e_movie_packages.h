#pragma once

// The package of the end-to-end tests of our own movie player (no movie control anywhere): a
// picture, a movie ffmpeg's SWF muxer wrote, the vector movie of tests/fixtures/swf_test_movies.h
// plain and packed, and a damaged movie. The fixture program writes the movies and the manifest;
// scripts/lib/e2e-packages.sh makes the ffmpeg movie. No Windows header here.

#include <array>

#include "e2e_packages.h"

namespace e2e::movies {

inline constexpr const char* kOwnMoviePackage = "ownmovie";
inline constexpr const char* kOwnMovieTitle = "E2E Own Movie";
inline constexpr int kSeconds = 2;  // the picture's and the damaged movie's time
inline constexpr Colour kPicture{40, 160, 40};
inline constexpr int kPictureWidth = 64, kPictureHeight = 48;
// ffmpeg's movie: kFfmpegColours at 1 s each, kFfmpegWidth x kFfmpegHeight.
inline constexpr int kFfmpegWidth = 160, kFfmpegHeight = 120;
inline constexpr std::array<Colour, 3> kFfmpegColours{{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
inline constexpr const char* kFfmpegMovieFile = "ffmpeg_rgb.swf";

}  // namespace e2e::movies
