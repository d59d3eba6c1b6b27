// Writes the end-to-end test packages' pictures and manifests into a folder:
//   e2e_fixtures <template.scr> <folder>
// then `sspack build <folder>/<name>.json <folder>/<name>.scr` makes each package.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bmp_writer.h"
#include "core/orientation.h"
#include "core/color.h"
#include "e2e_packages.h"
#include "photo_writers.h"
#include "fixtures/swf_movie.h"
#include "media_fixtures.h"
#include "movie_fixtures.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Formats the colour as #RRGGBB: 7 characters plus the terminator fill the 8-byte buffer exactly.
std::string hex(e2e::Colour c) {
  char text[8];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// ordered_json keeps keys in insertion order, so dump writes them as listed here. Preview starts
// as null, and writeExtras replaces it when the spec asks for a preview.
json manifest(const e2e::PackageSpec& p, const fs::path& templateFile, const json& items) {
  json m = {
      {"Template", templateFile.string()},
      {"CompressMembers", true},
      {"Header",
       {{"Seconds", p.seconds},
        {"Stretch", p.stretch},
        {"EffectSpeed", p.effectSpeed},
        {"GradientStyle", p.gradientStyle},
        {"BackColor", hex(p.backColor)},
        {"BackColor2", hex(p.backColor2)},
        {"ExitMouseMove", p.exits.mouseMove},
        {"ExitMouseButton", p.exits.mouseButton},
        {"ExitKeyboard", p.exits.keyboard},
        {"ExitESC", p.exits.esc}}},
      {"Strings", {{"Title", p.title}, {"Effect", p.effects}}},
      {"Items", items},
      // No preview picture unless the package asks for one (writeExtras names it).
      {"Preview", nullptr},
  };
  // Panel keys are added only when the spec has a panel; otherwise they are absent from the
  // manifest.
  if (const e2e::PanelSpec* panel = p.panel) {
    m["Header"]["AllowCustomPlaylist"] = panel->allowCustomPlaylist;
    m["Header"]["HideSoundTab"] = panel->hideSoundTab;
    m["Header"]["HideBehaviorTab"] = panel->hideBehaviorTab;
    m["Strings"]["BannerLink"] = panel->bannerLink;
    m["Strings"]["WebsiteUrl"] = panel->websiteUrl;
    m["Strings"]["AboutText"] = panel->aboutText;
    m["Strings"]["InterfaceTexts"] = panel->interfaceTexts;
  }
  return m;
}

// A short tone as a 16-bit mono WAV file: a built-in track of a test package.
bool writeTone(const fs::path& file, int hertz) {
  // 8000 samples per second for a quarter second gives 2000 samples, which is 4000 data bytes.
  const uint32_t rate = 8000, samples = rate / 4;
  std::vector<uint8_t> bytes;
  // Appends v little-endian in size bytes.
  auto put = [&](uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
  // The RIFF size 36 + data bytes covers everything after the first 8 bytes. Then comes a 16-byte
  // fmt chunk with PCM format 1 and one channel.
  tag("RIFF"), put(36 + samples * 2, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(1, 2);
  // For 16-bit mono the byte rate is rate * 2 and the block align is 2, followed by the data
  // chunk's size.
  put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2), tag("data"), put(samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) {
    const double phase = 2.0 * 3.14159265358979 * hertz * i / rate;
    // Amplitude is 8000. The signed sample is reinterpreted as uint16, so put writes its two's
    // complement bytes.
    put(static_cast<uint16_t>(static_cast<int16_t>(8000.0 * std::sin(phase))), 2);
  }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The panel's banner: 468 x 60 bands of colour.
Bitmap32 bannerPicture() {
  // Red rises across the width from 40 to 239, and green rises down the rows from 120 to 238. Blue
  // switches every 39 columns, giving 12 bands over 468.
  Bitmap32 banner(468, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 468; ++x)
      banner.at(x, y) = toArgb(rgb(static_cast<uint8_t>(40 + x * 200 / 468), static_cast<uint8_t>(120 + y * 2),
                                   static_cast<uint8_t>(((x / 39) % 2) ? 200 : 90)));
  return banner;
}

// The panel's parts of a package: banner and built-in tracks.
bool writePanelMembers(const e2e::PackageSpec& p, const fs::path& folder, json& m) {
  // Returns true without writing anything when there is no panel. The first failed write returns
  // false and leaves the files already written in place.
  const e2e::PanelSpec* panel = p.panel;
  if (!panel) return true;
  if (panel->banner) {
    const std::string file = std::string(p.name) + "_banner.bmp";
    if (!WriteBmp(folder / file, bannerPicture())) return false;
    m["Banner"] = file;
  }
  json melodies = json::array();
  // Track i is a tone of 440 + 110 i hertz, so the tracks run 440, 550, 660 and so on.
  for (int i = 0; i < panel->melodies; ++i) {
    const std::string file = std::string(p.name) + "_track" + std::to_string(i) + ".wav";
    if (!writeTone(folder / file, 440 + 110 * i)) return false;
    melodies.push_back({{"File", file}});
  }
  // Melodies is set only when at least one track was written.
  if (!melodies.empty()) m["Melodies"] = melodies;
  return true;
}

uint32_t opaque(e2e::Colour c) { return toArgb(rgb(c.r, c.g, c.b)); }

bool writeText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The item's file in its format.
bool writeItem(const e2e::Picture& picture, const std::string& stem, const fs::path& folder, std::string& file) {
  const Bitmap32 solid(picture.width, picture.height, opaque(picture.colour));
  switch (picture.format) {
    case e2e::Format::Bmp:
      file = stem + ".bmp";
      return WriteBmp(folder / file, solid);
    case e2e::Format::Jpeg:
      file = stem + ".jpg";
      return WriteJpeg(folder / file, solid, 95);
    case e2e::Format::Broken:
      file = stem + ".jpg";
      return writeText(folder / file, "not a picture");
    case e2e::Format::Video:
      file = stem + ".avi";
      return writeText(folder / file, "not a video");
  }
  return false;
}

// Preview, background, logo and exit banner, and the header and string values that go with them.
bool writeExtras(const e2e::PackageSpec& p, const fs::path& folder, json& m) {
  const e2e::Extras& x = p.extras;
  const std::string stem = p.name;
  if (x.preview) {
    // The preview is kPreviewLeft up to width / 2 and kPreviewRight from there to the right edge.
    Bitmap32 preview(e2e::kPreviewWidth, e2e::kPreviewHeight, opaque(e2e::kPreviewLeft));
    for (int y = 0; y < preview.height(); ++y)
      for (int px = preview.width() / 2; px < preview.width(); ++px) preview.at(px, y) = opaque(e2e::kPreviewRight);
    if (!WriteBmp(folder / (stem + "_preview.bmp"), preview)) return false;
    m["Preview"] = stem + "_preview.bmp";
  }
  if (x.backgroundAndLogo) {
    if (!WriteBmp(folder / (stem + "_background.bmp"), Bitmap32(32, 32, opaque({90, 90, 20})))) return false;
    if (!WriteBmp(folder / (stem + "_logo.bmp"), Bitmap32(16, 16, opaque({250, 250, 250})))) return false;
    m["Background"] = stem + "_background.bmp";
    m["Logo"] = stem + "_logo.bmp";
  }
  // An exit banner is written only when its width is positive.
  if (x.exitBannerWidth > 0) {
    const Bitmap32 banner(x.exitBannerWidth, x.exitBannerHeight, opaque(e2e::kExitBannerColour));
    if (!WriteBmp(folder / (stem + "_exitbanner.bmp"), banner)) return false;
    m["ExitBanner"] = stem + "_exitbanner.bmp";
  }
  if (*x.exitLink) m["Strings"]["ExitLink"] = x.exitLink;
  if (x.wallpaperKey) m["Header"]["WallpaperKey"] = true;
  return true;
}

// Writes the pictures, then the movies, then the member files, and dumps the manifest last. Names
// are the package name plus an index, so packages in one folder stay apart as long as their names
// differ. The first failure returns false.
bool writePackage(const e2e::PackageSpec& p, const fs::path& templateFile, const fs::path& folder) {
  json items = json::array();
  for (size_t i = 0; i < p.pictures.size(); ++i) {
    const e2e::Picture& picture = p.pictures[i];
    std::string file;
    if (!writeItem(picture, std::string(p.name) + "_" + std::to_string(i), folder, file)) return false;
    items.push_back({{"File", file}, {"Duration", picture.duration}});
  }
  for (size_t i = 0; i < p.movies.size(); ++i) {
    const e2e::Movie& m = p.movies[i];
    const std::string file = std::string(p.name) + "_movie" + std::to_string(i) + ".swf";
    // The movie is built by fixtures::swfMovie from the spec's size in twips, its frame rate and
    // its frame count.
    const std::vector<uint8_t> bytes = fixtures::swfMovie({m.widthTwips, m.heightTwips, 15, m.frameRate256, m.frameCount});
    // Success is judged by the stream's state after write, and a failed open also fails the write.
    if (!std::ofstream(folder / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
      return false;
    items.push_back({{"File", file}, {"Duration", m.duration}, {"Stretch", m.stretch}});
  }
  json description = manifest(p, templateFile, items);
  // The test movie control is built beside the player template; a damaged one is a few bytes
  // that start like a program and are none; the input hook of the tests is a library that
  // makes no controls.
  if (p.control == e2e::ControlSection::TestControl) {
    // TestControl, NoFactory and MissingImport name a library beside the template by absolute
    // path. Damaged writes its own file into the folder and names it relatively.
    description["FlashPlayer"] = (templateFile.parent_path() / "e2e_movie_control.dll").string();
  } else if (p.control == e2e::ControlSection::Damaged) {
    const std::string file = std::string(p.name) + "_control.ocx";
    if (!(std::ofstream(folder / file, std::ios::binary) << "MZ this is no library")) return false;
    description["FlashPlayer"] = file;
  } else if (p.control == e2e::ControlSection::NoFactory) {
    description["FlashPlayer"] = (templateFile.parent_path() / "e2e_hook.dll").string();
  } else if (p.control == e2e::ControlSection::MissingImport) {
    description["FlashPlayer"] = (templateFile.parent_path() / "e2e_missing_import.dll").string();
  }
  // Panel members and extras add keys to the description, so both must run before it is dumped.
  if (!writePanelMembers(p, folder, description)) return false;
  if (!writeExtras(p, folder, description)) return false;
  std::ofstream out(folder / (std::string(p.name) + ".json"));
  out << description.dump(2) << "\n";
  return static_cast<bool>(out);
}

// Packs a colour with an explicit alpha, opaque by default. writeAlphaPhotos uses it for a
// gradient alpha.
uint32_t argb(e2e::Colour c, uint32_t alpha = 255) { return alpha << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

// Photo packages share a fixed header: gradient style 1, the three exit settings off, and an empty
// effect list.
json photoManifest(const e2e::PhotoPackage& p, const fs::path& templateFile, const json& items) {
  return {
      {"Template", templateFile.string()},
      {"Header",
       {{"Seconds", p.seconds},
        {"Stretch", p.stretch},
        {"GradientStyle", 1},
        {"BackColor", hex(p.backColor)},
        {"BackColor2", hex(p.backColor2)},
        {"ExitMouseMove", false},
        {"ExitMouseButton", false},
        {"ExitKeyboard", false}}},
      {"Strings", {{"Title", p.title}, {"Effect", ""}}},
      {"Items", items},
  };
}

bool writeManifest(const e2e::PhotoPackage& p, const fs::path& templateFile, const fs::path& folder, const json& items) {
  std::ofstream out(folder / (std::string(p.name) + ".json"));
  out << photoManifest(p, templateFile, items).dump(2) << "\n";
  return static_cast<bool>(out);
}

bool writeOrientationPhotos(const fs::path& templateFile, const fs::path& folder) {
  using namespace e2e;
  Bitmap32 stored(2 * kQuadrantW, 2 * kQuadrantH);
  for (int y = 0; y < stored.height(); ++y)
    for (int x = 0; x < stored.width(); ++x)
      stored.at(x, y) = argb(kQuadrantColours[(y >= kQuadrantH) * 2 + (x >= kQuadrantW)]);
  json items = json::array();
  for (int o : kOrientations) {
    const std::string file = "orientation" + std::to_string(o) + ".jpg";
    if (!WriteJpeg(folder / file, stored, 95, o)) return false;
    items.push_back(file);
  }
  return writeManifest(kOrientationPhotos, templateFile, folder, items);
}

bool writeAlphaPhotos(const fs::path& templateFile, const fs::path& folder) {
  using namespace e2e;
  Bitmap32 soft(kAlphaW, kAlphaH);
  for (int y = 0; y < kAlphaH; ++y)
    for (int x = 0; x < kAlphaW; ++x) soft.at(x, y) = argb(kAlphaColour, static_cast<uint32_t>(x * 255 / (kAlphaW - 1)));
  std::vector<IconImage> icon;
  // Only the 256-pixel image gets true as its second member, and the broken set sets a third
  // member for it as well.
  for (const IconSize& i : kIconImages) icon.push_back({Bitmap32(i.size, i.size, argb(i.colour)), i.size == 256});
  std::vector<IconImage> broken;
  for (const IconSize& i : kBrokenIconImages) broken.push_back({Bitmap32(i.size, i.size, argb(i.colour)), i.size == 256, i.size == 256});
  if (!WritePngFile(folder / "soft.png", soft) || !WriteIco(folder / "icon.ico", icon) ||
      !WriteIco(folder / "broken.ico", broken))
    return false;
  // The same pictures in a folder of their own, for `sspack init`.
  const fs::path mixed = folder / kMixedFolder;
  // Creating the older subfolder also creates the mixed folder itself.
  fs::create_directories(mixed / "older");
  std::error_code error;
  // overwrite_existing lets the tool run again into the same folder.
  for (const char* file : {"soft.png", "icon.ico"}) fs::copy_file(folder / file, mixed / file, fs::copy_options::overwrite_existing, error);
  // The phone picture is written with orientation tag 6.
  if (error || !WriteJpeg(mixed / "phone.jpg", Bitmap32(96, 64, 0xFF808080u), 90, 6)) return false;
  std::ofstream(mixed / "notes.txt") << "not a picture\n";
  return writeManifest(kAlphaPhotos, templateFile, folder, json::array({"soft.png", "icon.ico", "broken.ico"}));
}

// The sources of the phone folder: the photo lying on its side as the camera stored it (EXIF
// orientation 6: turned clockwise it stands upright) and the web picture, both top over bottom.
bool writePhoneSources(const fs::path& folder) {
  using namespace e2e;
  // The first colour fills the rows above height / 2 and the second fills the rest, so for an odd
  // height the bottom half gets the extra row.
  auto halves = [](Colour top, Colour bottom) {
    Bitmap32 p(kPhonePictureW, kPhonePictureH, argb(bottom));
    for (int y = 0; y < kPhonePictureH / 2; ++y)
      for (int x = 0; x < kPhonePictureW; ++x) p.at(x, y) = argb(top);
    return p;
  };
  const fs::path sources = folder / "phone_sources";
  fs::create_directories(sources);
  // The halves go through orientation::upright with 8 and the JPEG is tagged 6. This gives the
  // stored-sideways photo described above.
  return WriteJpeg(sources / "sideways.jpg", orientation::upright(halves(kPhoneTop, kPhoneBottom), 8), 95, 6) &&
         WritePngFile(sources / "web.png", halves(kWebTop, kWebBottom));
}

// A camera-like photo: its colour under a soft light falloff, with fine grain that the encoder
// has to keep (so the file and its decoding cost what a real photo's do).
bool writeBigPhotos(const fs::path& templateFile, const fs::path& folder) {
  using namespace e2e;
  json items = json::array();
  // One linear congruential generator runs across all the photos, so the grain continues from
  // photo to photo and every run writes the same bytes.
  uint32_t noise = 12345;
  for (size_t i = 0; i < kBigPhotoColours.size(); ++i) {
    const Colour c = kBigPhotoColours[i];
    Bitmap32 photo(kBigPhotoW, kBigPhotoH);
    for (int y = 0; y < kBigPhotoH; ++y) {
      uint32_t* row = photo.row(y);
      for (int x = 0; x < kBigPhotoW; ++x) {
        noise = noise * 1664525u + 1013904223u;
        // The top 4 bits give 0..15, which becomes a grain of -8..7 added to each channel and
        // clamped to 0..255.
        const int grain = static_cast<int>(noise >> 28) - 8;
        auto part = [&](uint8_t v) { return static_cast<uint32_t>(std::clamp(v + grain, 0, 255)); };
        row[x] = 0xFF000000u | part(c.r) << 16 | part(c.g) << 8 | part(c.b);
      }
    }
    const std::string file = "big" + std::to_string(i) + ".jpg";
    if (!WriteJpeg(folder / file, photo, 90)) return false;
    items.push_back(file);
  }
  return writeManifest(kBigPhotos, templateFile, folder, items);
}

}  // namespace

// Returns 2 on wrong usage. Otherwise the stages run in order (packages, photo packages, movie
// packages, media packages), and the first failure prints a message and returns 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: e2e_fixtures <template.scr> <folder>\n");
    return 2;
  }
  // The template is made absolute because manifests record it and the control library paths are
  // built from its folder.
  const fs::path templateFile = fs::absolute(argv[1]);
  const fs::path folder = argv[2];
  fs::create_directories(folder);
  for (const e2e::PackageSpec* p : e2e::kAllPackages) {
    if (!writePackage(*p, templateFile, folder)) {
      std::fprintf(stderr, "e2e_fixtures: cannot write the package %s into %s\n", p->name, folder.string().c_str());
      return 1;
    }
  }
  if (!writeOrientationPhotos(templateFile, folder) || !writeAlphaPhotos(templateFile, folder) ||
      !writeBigPhotos(templateFile, folder) || !writePhoneSources(folder)) {
    std::fprintf(stderr, "e2e_fixtures: cannot write the photo packages into %s\n", folder.string().c_str());
    return 1;
  }
  if (!e2e::movies::WriteMoviePackages(templateFile, folder)) {
    std::fprintf(stderr, "e2e_fixtures: cannot write the movie package into %s\n", folder.string().c_str());
    return 1;
  }
  if (!e2e::media::WriteMediaPackages(templateFile, folder)) {
    std::fprintf(stderr, "e2e_fixtures: cannot write the media packages into %s\n", folder.string().c_str());
    return 1;
  }
  return 0;
}
