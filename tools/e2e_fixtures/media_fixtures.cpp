/*
 * Writes the media test packages into one folder: tones as WAV files, solid-colour BMPs,
 * three-frame GIFs and a JSON manifest for each package. `header` and `manifest` build the JSON
 * that every package shares, and each `write…` function writes its media files before the
 * manifests that name them. `WriteMediaPackages` runs the music, GIF, video and soak writers in
 * that order and stops at the first one that fails. The soak manifest names `itemsound.wav`,
 * `track0.wav` and `track1.wav`, which only `writeMusic` writes, so the music writer has to run
 * first.
 */
#include "media_fixtures.h"

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/bmp_writer.h"
#include "core/color.h"
#include "e2e_media_packages.h"
#include "gif_writer.h"
#include "wav_tone.h"

namespace e2e::media {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Formats a colour as "#RRGGBB" in upper-case hex; the buffer holds '#', six digits and the
// terminator. For example, {255, 0, 128} gives "#FF0080".
std::string hex(Colour c) {
  char text[8];
  std::snprintf(text, sizeof(text), "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// Writes the JSON indented by two spaces; ordered_json keeps the keys in the order they were
// built. The result is the stream's state after the write, so it is false when the file could not
// be opened or written.
bool writeJson(const fs::path& file, const json& j) {
  std::ofstream out(file);
  out << j.dump(2) << "\n";
  return static_cast<bool>(out);
}

// Fills a w × h bitmap with the one colour and writes it as a BMP.
bool writeSolidBmp(const fs::path& file, int w, int h, Colour c) {
  return WriteBmp(file, Bitmap32(w, h, toArgb(rgb(c.r, c.g, c.b))));
}

// The header fields that every package here shares; only the duration, the stretch code and the
// two background colours vary. Callers add "Loop" themselves where they need it.
json header(int seconds, int stretch, Colour back1, Colour back2) {
  return {{"Seconds", seconds},    {"Stretch", stretch},           {"EffectSpeed", 10},
          {"GradientStyle", 1},    {"BackColor", hex(back1)},      {"BackColor2", hex(back2)},
          {"ExitMouseMove", false}, {"ExitMouseButton", false},    {"ExitKeyboard", false},
          {"ExitESC", true}};
}

// Builds a manifest from the template path, a title, an effect string, a header and the items.
// "Preview" is null, so no picture is named for it.
json manifest(const fs::path& templateFile, const char* title, const char* effects, json head, json items) {
  return {{"Template", templateFile.string()},
          {"CompressMembers", true},
          {"Header", std::move(head)},
          {"Strings", {{"Title", title}, {"Effect", effects}}},
          {"Items", std::move(items)},
          {"Preview", nullptr}};
}

// The three solid frames, the left half transparent when asked.
gif::Animation solidGif(bool loop, bool leftHalfTransparent) {
  // Frame i is filled with palette index i, and index 3 is taken to be the appended magenta; this
  // holds when kGifColours has three colours.
  gif::Animation a;
  a.width = a.height = kGifSize;
  a.loop = loop;
  for (Colour c : kGifColours) a.palette.push_back({c.r, c.g, c.b});
  a.palette.push_back({255, 0, 255});  // the transparent colour
  if (leftHalfTransparent) a.transparentIndex = 3;
  for (int i = 0; i < 3; ++i) {
    gif::Frame f;
    f.width = f.height = kGifSize;
    // Delays are stored in centiseconds, and the division truncates: 250 ms gives 25.
    f.delayCs = kGifDelaysMs[i] / 10;
    // GIF disposal method 1 leaves each frame in place for the next one to draw over.
    f.disposal = 1;
    f.indexes.resize(kGifSize * kGifSize, static_cast<uint8_t>(i));
    if (leftHalfTransparent)
      for (int y = 0; y < kGifSize; ++y)
        for (int x = 0; x < kGifSize / 2; ++x) f.indexes[y * kGifSize + x] = 3;
    a.frames.push_back(std::move(f));
  }
  return a;
}

// Writes two melody tones, an item sound and a grey picture, then two manifests. The first
// manifest plays the WAV tracks. The second names an MP3 track made by ffmpeg, so it gets the
// .ffmpeg suffix.
bool writeMusic(const fs::path& t, const fs::path& folder) {
  if (!WriteToneWav(folder / "track0.wav", kTrack0Hz, kTrackMs) ||
      !WriteToneWav(folder / "track1.wav", kTrack1Hz, kTrackMs) ||
      !WriteToneWav(folder / "itemsound.wav", kItemSoundHz, kItemSoundMs) ||
      !writeSolidBmp(folder / "music_item.bmp", 64, 48, {128, 128, 128}))
    return false;
  json head = header(30, 2, {0, 0, 0}, {0, 0, 0});
  head["Loop"] = false;
  json m = manifest(t, kMusicTitle, "", head, json::array({{{"File", "music_item.bmp"}, {"SoundIndex", 0}}}));
  // The item's "SoundIndex" 0 refers to the first entry here, itemsound.wav.
  m["Sounds"] = json::array({"itemsound.wav"});
  m["Melodies"] = json::array({"track0.wav", "track1.wav"});
  if (!writeJson(folder / (std::string(kMusicPackage) + ".json"), m)) return false;

  // The MP3 (made by the package script with ffmpeg) as the one track.
  json mp3 = manifest(t, kMp3Title, "", header(30, 2, {0, 0, 0}, {0, 0, 0}),
                      json::array({{{"File", "music_item.bmp"}}}));
  mp3["Melodies"] = json::array({"tone550.mp3"});
  // This manifest gets no "Loop" key, unlike the WAV package above.
  return writeJson(folder / (std::string(kMp3Package) + ".json.ffmpeg"), mp3);
}

bool writeGifs(const fs::path& t, const fs::path& folder) {
  struct Package {
    const char* name;
    const char* title;
    bool loop, transparent;
  };
  // The three packages are a looping GIF, a GIF that plays once, and a looping GIF with a
  // transparent left half. Each GIF is named after its package, and its manifest lists it as a
  // bare file name rather than an object.
  for (const Package& p : {Package{kGifLoopPackage, kGifLoopTitle, true, false},
                           Package{kGifOncePackage, kGifOnceTitle, false, false},
                           Package{kGifTransparentPackage, kGifTransparentTitle, true, true}}) {
    const std::string file = std::string(p.name) + ".gif";
    if (!gif::Write(folder / file, solidGif(p.loop, p.transparent))) return false;
    if (!writeJson(folder / (std::string(p.name) + ".json"),
                   manifest(t, p.title, "", header(60, 2, kGifBack1, kGifBack2), json::array({file}))))
      return false;
  }
  return true;
}

// Two full-screen pictures surround a video in each multi-item package. The unreadable-video
// package gets a plain .json and a 1-second header; the two packages that use video_rg.avi get the
// .ffmpeg suffix.
bool writeVideos(const fs::path& t, const fs::path& folder) {
  if (!writeSolidBmp(folder / "video_before.bmp", 64, 48, kVideoBefore) ||
      !writeSolidBmp(folder / "video_after.bmp", 64, 48, kVideoAfter))
    return false;
  // Size code 1 for the pictures: they fill the screen, so the video's panel stands out.
  json before = {{"File", "video_before.bmp"}, {"Stretch", 1}};
  json after = {{"File", "video_after.bmp"}, {"Stretch", 1}};
  json head = header(2, 2, {0, 0, 0}, {0, 0, 0});
  {
    // The block scope closes the stream before the manifests that name this file are written.
    std::ofstream bad(folder / "video_bad.avi", std::ios::binary);
    bad << "RIFF\x10\0\0\0AVI LIST but nothing a player can read";
    if (!bad) return false;
  }
  if (!writeJson(folder / (std::string(kBadVideoPackage) + ".json"),
                 manifest(t, kBadVideoTitle, "", header(1, 2, {0, 0, 0}, {0, 0, 0}),
                          json::array({before, "video_bad.avi", after}))))
    return false;
  if (!writeJson(folder / (std::string(kVideoPackage) + ".json.ffmpeg"),
                 manifest(t, kVideoTitle, "", head, json::array({before, "video_rg.avi", after}))))
    return false;
  return writeJson(folder / (std::string(kSingleVideoPackage) + ".json.ffmpeg"),
                   manifest(t, kSingleVideoTitle, "", head, json::array({"video_rg.avi"})));
}

// Pictures and GIFs with item sounds between short videos, transitions of every kind, and
// looping music: every item has its sound so that the item-sound player stays open from item to
// item, and the media soak sees the same device count before each item.
bool writeSoak(const fs::path& t, const fs::path& folder) {
  // One landscape picture (120 × 90) and one portrait picture (90 × 120); the looping GIF has the
  // transparent half, and the play-once GIF has none.
  if (!writeSolidBmp(folder / "soak_a.bmp", 120, 90, {200, 120, 40}) ||
      !writeSolidBmp(folder / "soak_b.bmp", 90, 120, {40, 120, 200}) ||
      !gif::Write(folder / "soak_loop.gif", solidGif(true, true)) ||
      !gif::Write(folder / "soak_once.gif", solidGif(false, false)))
    return false;
  // Each item shows for 1 second, with stretch code 0 and a gradient from "#000040" to "#004000".
  json head = header(1, 0, {0, 0, 64}, {0, 64, 0});
  head["Loop"] = true;
  // Pictures and GIFs carry a sound index; the videos stay bare strings, without "SoundIndex".
  auto withSound = [](const char* file, int sound) { return json{{"File", file}, {"SoundIndex", sound}}; };
  json items = json::array({withSound("soak_a.bmp", 0), withSound("soak_loop.gif", 1), "video_short.avi",
                            withSound("soak_b.bmp", 1), withSound("soak_once.gif", 0), "video_short.avi"});
  json m = manifest(t, "E2E Media Soak", "all", head, items);
  // Index 0 is itemsound.wav and index 1 is track1.wav, so the items alternate their sounds 0, 1,
  // 1, 0.
  m["Sounds"] = json::array({"itemsound.wav", "track1.wav"});
  m["Melodies"] = json::array({"track0.wav", "track1.wav"});
  return writeJson(folder / (std::string(kSoakPackage) + ".json.ffmpeg"), m);
}

}  // namespace

// The && chain stops at the first writer that returns false; the files written before it stay in
// the folder.
bool WriteMediaPackages(const std::filesystem::path& templateFile, const std::filesystem::path& folder) {
  return writeMusic(templateFile, folder) && writeGifs(templateFile, folder) && writeVideos(templateFile, folder) &&
         writeSoak(templateFile, folder);
}

}  // namespace e2e::media
