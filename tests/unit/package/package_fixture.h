#pragma once

// Packages for the tests, made with the package writer and put behind a fake template.

#include <cstdint>
#include <string>
#include <vector>

#include "package/package_writer.h"

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Distinct content for every member so that a member read from the wrong place shows.
inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
  std::vector<uint8_t> v(size);
  for (size_t i = 0; i < size; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return v;
}

// A package with every section present: two items (one compressed, one stored), a mask, a
// sound and two melodies.
inline PackageContent FullContent() {
  PackageContent c;
  c.header.Seconds = 7;
  c.header.DisplayOrder = 2;
  c.header.BackColor = 0x00112233;
  c.header.Loop = true;
  c.header.ExitESC = true;
  c.header.EffectSpeed = 4;
  c.header.BackgroundExt = ".bmp";
  c.header.ExitBannerExt = ".png";
  c.header.LogoExt = ".gif";
  for (int i = 0; i < kPackageStringCount; ++i) c.strings[i] = "string " + std::to_string(i);
  c.strings[psTitle] = "Test Show";
  c.strings[psEffect] = std::string("\x01\x05\x78", 3);
  c.flashPlayer = Pattern(33, 1);
  c.preview = Pattern(44, 2);
  c.banner = Pattern(55, 3);
  c.exitBanner = CompressMember(Pattern(600, 4));
  c.logo = CompressMember(Pattern(700, 5));
  c.background = CompressMember(Pattern(800, 6));

  TItemRecord picture;
  picture.Ext = ".jpg";
  picture.Caption = "First";
  c.items.push_back({picture, CompressMember(Pattern(5000, 10))});
  TItemRecord video;
  video.Ext = ".MPEG";
  video.Duration = 12;
  c.items.push_back({video, StoreMember(Pattern(3000, 11))});
  TMaskRecord mask;
  mask.Kind = 1;
  c.masks.push_back({mask, CompressMember(Pattern(400, 12))});
  TSoundRecord sound;
  sound.Ext = ".wav";
  c.sounds.push_back({sound, StoreMember(Pattern(300, 13))});
  TMelodyRecord track;
  track.Ext = ".mid";
  c.melodies.push_back({track, StoreMember(Pattern(900, 14))});
  track.Ext = ".mp3";
  c.melodies.push_back({track, CompressMember(Pattern(1000, 15))});
  return c;
}

// The template executable's bytes followed by the package.
inline std::vector<uint8_t> WithTemplate(const std::vector<uint8_t>& package, size_t templateSize = 1234) {
  std::vector<uint8_t> file = Pattern(templateSize, 99);
  file.insert(file.end(), package.begin(), package.end());
  return file;
}

inline void PutI32(std::vector<uint8_t>& file, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Offset of a header field in a whole file.
inline size_t HeaderFieldAt(const std::vector<uint8_t>& file, int fieldOffset) {
  return file.size() - 230 + static_cast<size_t>(fieldOffset);
}
