/*
 * Writes the own-movie package: a solid picture, the same vector movie under signature bytes 'F'
 * and 'C' (the plain and packed files), a movie whose compressed data is damaged, and one
 * manifest. The manifest lists the picture as a bare name, then the ffmpeg-made movie and the
 * three movie files, each with "Duration" -1. Any failed write returns false before the manifest
 * is written.
 */
#include "movie_fixtures.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bmp_writer.h"
#include "core/color.h"
#include "e2e_movie_packages.h"
#include "fixtures/swf_test_movies.h"

namespace e2e::movies {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// The result is the stream's state after the binary write, so it is false if opening or writing
// failed.
bool writeBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A packed movie whose zlib stream is damaged from its first bytes: nothing of it can be read.
std::vector<uint8_t> damagedMovie() {
  // Forty bytes computed as 0xFF - 7 * i follow the header; each is cut to 8 bits, so the sequence
  // wraps once it passes below zero.
  std::vector<uint8_t> bytes = {'C', 'W', 'S', 10, 200, 0, 0, 0, 0x78, 0x9C};
  for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<uint8_t>(0xFF - i * 7));
  return bytes;
}

}  // namespace

bool WriteMoviePackages(const fs::path& templateFile, const fs::path& folder) {
  if (!WriteBmp(folder / "ownmovie_picture.bmp",
                Bitmap32(kPictureWidth, kPictureHeight, toArgb(rgb(kPicture.r, kPicture.g, kPicture.b)))) ||
      !writeBytes(folder / "ownmovie_vector.swf", fixtures::vector_movie::write('F')) ||
      !writeBytes(folder / "ownmovie_packed.swf", fixtures::vector_movie::write('C')) ||
      !writeBytes(folder / "ownmovie_damaged.swf", damagedMovie()))
    return false;
  json items = json::array({"ownmovie_picture.bmp"});
  // The ffmpeg-made movie comes first among the movies, straight after the picture.
  for (const char* movie : {kFfmpegMovieFile, "ownmovie_vector.swf", "ownmovie_packed.swf", "ownmovie_damaged.swf"})
    items.push_back({{"File", movie}, {"Duration", -1}});
  // The header is built inline with the same fields and defaults as the media packages, with black
  // for both background colours.
  const json m = {{"Template", templateFile.string()},
                  {"CompressMembers", true},
                  {"Header",
                   {{"Seconds", kSeconds}, {"Stretch", 2}, {"EffectSpeed", 10}, {"GradientStyle", 1},
                    {"BackColor", "#000000"}, {"BackColor2", "#000000"}, {"ExitMouseMove", false},
                    {"ExitMouseButton", false}, {"ExitKeyboard", false}, {"ExitESC", true}}},
                  {"Strings", {{"Title", kOwnMovieTitle}, {"Effect", ""}}},
                  {"Items", items}};
  // The .ffmpeg suffix matches the other manifests that wait on files made by ffmpeg.
  std::ofstream out(folder / (std::string(kOwnMoviePackage) + ".json.ffmpeg"));
  out << m.dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace e2e::movies
