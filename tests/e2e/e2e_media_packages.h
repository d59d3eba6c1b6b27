#pragma once

// The media packages of the end-to-end tests: music and item sounds, animated GIFs, videos and
// the media soak. The fixture program (tools/e2e_fixtures) writes their media and manifests;
// scripts/lib/e2e-packages.sh makes the video and MP3 files with ffmpeg; the tests check what
// the player plays and shows. No Windows header here.

#include <array>

#include "e2e_packages.h"

namespace e2e::media {

// Pure tones, far enough apart for a short analysis window to tell them apart.
inline constexpr int kTrack0Hz = 440, kTrack1Hz = 880, kItemSoundHz = 1320, kOwnTrackHz = 660, kMp3Hz = 550;
inline constexpr int kTrackMs = 800, kItemSoundMs = 600;

// Two built-in WAV tracks (kTrack0Hz, kTrack1Hz), Loop off by default; item 0 carries the item
// sound. One item, so nothing but the music and that sound is heard.
inline constexpr const char* kMusicPackage = "music";
inline constexpr const char* kMusicTitle = "E2E Music";
// One built-in MP3 track of kMp3Hz (made with ffmpeg; absent when ffmpeg could not make it).
inline constexpr const char* kMp3Package = "mp3music";
inline constexpr const char* kMp3Title = "E2E Mp3 Music";

// A 3-frame GIF of solid colours, shown centred at its own size (size code 2) on a gradient.
inline constexpr int kGifSize = 96;
inline constexpr std::array<Colour, 3> kGifColours{{{230, 30, 30}, {30, 200, 30}, {40, 40, 230}}};
inline constexpr std::array<int, 3> kGifDelaysMs{300, 600, 900};
inline constexpr Colour kGifBack1{20, 20, 90}, kGifBack2{90, 60, 20};
inline constexpr const char* kGifLoopPackage = "gifloop";  // with the loop flag
inline constexpr const char* kGifLoopTitle = "E2E Gif Loop";
inline constexpr const char* kGifOncePackage = "gifonce";  // without it
inline constexpr const char* kGifOnceTitle = "E2E Gif Once";
// The same frames with their left half transparent in every frame.
inline constexpr const char* kGifTransparentPackage = "giftransparent";
inline constexpr const char* kGifTransparentTitle = "E2E Gif Transparent";

// A 2-second AVI (kVideoFirst for 1 s, then kVideoSecond) of kVideoWidth x kVideoHeight between
// two pictures, centred at its own size (size code 2); and the same video as the only item.
inline constexpr int kVideoWidth = 160, kVideoHeight = 120, kVideoSeconds = 2;
inline constexpr Colour kVideoFirst{255, 0, 0}, kVideoSecond{0, 255, 0};
inline constexpr Colour kVideoBefore{200, 200, 200}, kVideoAfter{0, 0, 255};
inline constexpr const char* kVideoPackage = "video";
inline constexpr const char* kVideoTitle = "E2E Video";
inline constexpr const char* kSingleVideoPackage = "video1";
inline constexpr const char* kSingleVideoTitle = "E2E Single Video";

// A picture, a file named .avi that no player opens, and another picture, one second each.
inline constexpr const char* kBadVideoPackage = "videobad";
inline constexpr const char* kBadVideoTitle = "E2E Bad Video";

// The media soak: pictures and GIFs with item sounds, short videos, looping music.
inline constexpr const char* kSoakPackage = "soakmedia";

}  // namespace e2e::media
