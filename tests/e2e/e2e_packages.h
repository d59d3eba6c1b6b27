#pragma once

// The packages the end-to-end tests run. One description serves both sides: the native program
// that writes their pictures and manifests (tools/e2e_fixtures) and the tests that check what the
// player shows. No Windows header here.

#include <array>
#include <cstdint>
#include <span>

namespace e2e {

struct Colour {
  uint8_t r, g, b;
};

// How a picture item is stored: a BMP, a JPEG, bytes no picture reader takes, or a video item
// (bytes no player takes).
enum class Format { Bmp, Jpeg, Broken, Video };

// A solid-colour picture item.
struct Picture {
  int width, height;
  Colour colour;
  int duration = 0;  // seconds; 0 = the package's Seconds
  Format format = Format::Bmp;
};

// A Flash movie item: a header of our own making (tests/fixtures/swf_movie.h) that says the
// movie's frame size and how long the test control plays it. Movies follow the pictures.
struct Movie {
  uint32_t widthTwips, heightTwips;
  int frameRate256, frameCount;  // a frame rate of 0: the test control plays it without end
  int duration;                  // the item's Duration: seconds, or -1 / -2
  int stretch = -1;              // the item's size code; -1 = the package's
};

// What the package's first section (the Flash player file) carries.
enum class ControlSection { None, TestControl, Damaged, NoFactory, MissingImport };

struct Exits {
  bool mouseMove, mouseButton, keyboard, esc;
};

// What a package gives the configuration panel (all optional).
struct PanelSpec {
  bool banner = false;              // a 468 x 60 banner picture
  const char* bannerLink = "";
  const char* websiteUrl = "";
  const char* aboutText = "";
  const char* interfaceTexts = "";  // lines joined with CR LF
  bool allowCustomPlaylist = false;
  int melodies = 0;                 // built-in tracks (short tones)
  bool hideSoundTab = false;
  bool hideBehaviorTab = false;
};

// What a package carries besides its items; nothing by default.
struct Extras {
  bool preview = false;          // a preview picture (kPreviewPicture)
  bool backgroundAndLogo = false;  // a background picture and a logo
  int exitBannerWidth = 0, exitBannerHeight = 0;  // 0: no exit banner; else one of kExitBannerColour
  const char* exitLink = "";
  bool wallpaperKey = false;
};

// The preview picture: 16 x 12, its left half one colour, its right half another.
inline constexpr int kPreviewWidth = 16, kPreviewHeight = 12;
inline constexpr Colour kPreviewLeft{230, 120, 20}, kPreviewRight{20, 120, 230};
inline constexpr Colour kExitBannerColour{200, 30, 160};

struct PackageSpec {
  const char* name;     // the package file is <name>.scr
  const char* title;    // also names the registry key of its settings
  int seconds;
  int stretch;          // size code of every item
  const char* effects;  // selection as a manifest writes it: "" none, "115", "all"
  int effectSpeed;
  int gradientStyle;
  Colour backColor, backColor2;
  Exits exits;
  std::span<const Picture> pictures;
  const PanelSpec* panel = nullptr;
  Extras extras = {};
  std::span<const Movie> movies = {};
  ControlSection control = ControlSection::None;
};

inline constexpr Exits kEscapeOnly{false, false, false, true};

// The protocol guard: a running show of small pictures centred at their own size on black, with
// transitions, that only Escape ends (the tests' own windows and activations must not end it).
inline constexpr std::array<Picture, 3> kProtocolPictures{{
    {64, 48, {220, 60, 60}}, {48, 64, {60, 220, 60}}, {80, 40, {60, 60, 220}}}};
inline constexpr PackageSpec kProtocol{"protocol", "E2E Protocol", 1, 2, "all", 8, 1,
                                       {0, 0, 0},  {0, 0, 0},      kEscapeOnly, kProtocolPictures};

// Three pictures fitted to the screen (size code 0) over a vertical gradient, without effects;
// the second has its own display time.
inline constexpr std::array<Picture, 3> kShowPictures{{
    {200, 400, {255, 0, 0}}, {640, 200, {0, 255, 0}, 4}, {300, 151, {0, 0, 255}}}};
inline constexpr PackageSpec kShow{"show", "E2E Show", 2, 0, "", 5, 1,
                                   {10, 20, 120}, {200, 120, 20}, kEscapeOnly, kShowPictures};

// Two full-screen pictures that cross-fade slowly.
inline constexpr std::array<Picture, 2> kFadePictures{{{64, 48, {200, 40, 40}}, {64, 48, {40, 40, 200}}}};
inline constexpr PackageSpec kFade{"fade", "E2E Fade", 1, 0, "115", 3, 1,
                                   {0, 0, 0}, {0, 0, 0}, kEscapeOnly, kFadePictures};

// Ends on a mouse move or Escape by default; the tests change the exit conditions through the
// registry.
inline constexpr std::array<Picture, 2> kExitPictures{{{64, 48, {90, 160, 90}}, {64, 48, {160, 90, 90}}}};
inline constexpr PackageSpec kExit{"exit", "E2E Exit", 2, 2, "", 5, 1,
                                   {30, 30, 30}, {30, 30, 30}, {true, false, false, true}, kExitPictures};

// The soak run: many small items, every effect at the fastest speed, one second each.
constexpr std::array<Picture, 24> soakPictures() {
  std::array<Picture, 24> pictures{};
  for (int i = 0; i < 24; ++i) {
    const auto part = [&](int shift) { return static_cast<uint8_t>((i * 53 + shift) % 256); };
    pictures[i] = {96 + 8 * (i % 5), 72 + 6 * (i % 4), {part(0), part(85), part(170)}};
  }
  return pictures;
}
inline constexpr std::array<Picture, 24> kSoakPictures = soakPictures();
inline constexpr PackageSpec kSoak{"soak", "E2E Soak", 1, 0, "all", 10, 3,
                                   {0, 0, 64}, {0, 64, 0}, kEscapeOnly, kSoakPictures};

// A presentation of five pictures stretched over the screen, one colour each, two seconds apiece.
inline constexpr std::array<Picture, 5> kPresentationPictures{{{32, 24, {250, 40, 40}},
                                                               {32, 24, {40, 250, 40}},
                                                               {32, 24, {40, 40, 250}},
                                                               {32, 24, {250, 250, 40}},
                                                               {32, 24, {40, 250, 250}}}};
inline constexpr PackageSpec kPresentation{"presentation", "E2E Presentation", 2, 1, "", 5, 1,
                                           {0, 0, 0}, {0, 0, 0}, kEscapeOnly, kPresentationPictures};

// The configuration panel with everything: banner, website, about text, own playlist allowed,
// no built-in music, and a display time beyond the panel's limit.
inline constexpr std::array<Picture, 1> kPanelPictures{{{64, 48, {200, 200, 60}}}};
inline constexpr PanelSpec kPanelFull{true, "http://example.org/banner", "example.org/saver",
                                      "Sunny pictures for your desk.\r\nMade for the tests.", "", true, 0};
inline constexpr PackageSpec kPanel{"panel", "E2E Panel", 90, 3, "all", 7, 1,
                                    {0, 0, 0}, {0, 0, 0}, {true, true, true, true}, kPanelPictures, &kPanelFull};

// No banner, two pages hidden, one built-in track, and replaced captions.
inline constexpr PanelSpec kPanelLeanSpec{false, "", "", "", "Screen Saver\r\nAbout=Info\r\nClose=Done", false, 1,
                                          true, true};
inline constexpr PackageSpec kPanelLean{"panel_lean", "E2E Panel Lean", 5, 0, "", 4, 1,
                                        {0, 0, 0}, {0, 0, 0}, {true, true, true, true}, kPanelPictures, &kPanelLeanSpec};

// The screenshots' package: banner, built-in music and the own playlist.
inline constexpr PanelSpec kPanelShotsSpec{true, "", "example.org", "Bright landscapes to rest your eyes.", "", true, 2};
inline constexpr PackageSpec kPanelShots{"panel_shots", "Sunny Days", 8, 0, "all", 5, 1,
                                         {0, 0, 0}, {0, 0, 0}, {true, true, true, true}, kPanelPictures, &kPanelShotsSpec};

// The package's own pictures and files: a JPEG, one that cannot be read, a video nothing plays, a
// BMP; a preview picture, a background picture and a logo; the wallpaper key and keyboard exit on.
inline constexpr std::array<Picture, 4> kExtrasPictures{{{64, 48, {20, 160, 200}, 0, Format::Jpeg},
                                                         {64, 48, {0, 0, 0}, 0, Format::Broken},
                                                         {64, 48, {0, 0, 0}, 0, Format::Video},
                                                         {64, 48, {160, 200, 20}}}};
inline constexpr PackageSpec kExtras{"extras", "E2E Extras", 1, 1, "", 5, 1,
                                     {0, 0, 0}, {0, 0, 0}, {false, false, true, true}, kExtrasPictures, nullptr,
                                     Extras{.preview = true, .backgroundAndLogo = true, .wallpaperKey = true}};

// An exit banner of 400 x 300 and an exit link; two pictures that cross-fade slowly, so that the
// show can be ended during a transition.
inline constexpr std::array<Picture, 2> kBannerPictures{{{64, 48, {200, 200, 200}}, {64, 48, {40, 40, 40}}}};
inline constexpr PackageSpec kBanner{"banner", "E2E Banner", 1, 1, "115", 2, 1,
                                     {0, 0, 0}, {0, 0, 0}, kEscapeOnly, kBannerPictures, nullptr,
                                     Extras{.exitBannerWidth = 400, .exitBannerHeight = 300,
                                            .exitLink = "https://example.test/exit page?a=\"b\"&c=d"}};


// Flash items played by the test movie control from the package (nothing is registered): a
// picture, a 1.5 s movie that ends the item (-1), a 30 s movie cut short by its Duration of 2 s.
// The first movie is 550 x 400 pixels, centred at its own size (plus one pixel each way).
inline constexpr std::array<Picture, 1> kFlashPictures{{{64, 48, {40, 160, 40}}}};
inline constexpr std::array<Movie, 2> kFlashMovies{{{11000, 8000, 12 << 8, 18, -1}, {4000, 3000, 12 << 8, 360, 2}}};
inline constexpr PackageSpec kFlash{"flash", "E2E Flash", 2, 2, "", 5, 1, {0, 0, 0}, {0, 0, 0},
                                    kEscapeOnly, kFlashPictures, nullptr, {}, kFlashMovies, ControlSection::TestControl};
// The same items without the control: the movies are skipped and the picture stays.
inline constexpr PackageSpec kFlashBare{"flashbare", "E2E Flash Bare", 2, 2, "", 5, 1, {0, 0, 0}, {0, 0, 0},
                                        kEscapeOnly, kFlashPictures, nullptr, {}, kFlashMovies, ControlSection::None};
// A first section that is no library: the player says it cannot load the control and ends.
inline constexpr PackageSpec kFlashBroken{"flashbroken", "E2E Flash Broken", 2, 2, "", 5, 1, {0, 0, 0}, {0, 0, 0},
                                          kEscapeOnly, kFlashPictures, nullptr, {}, kFlashMovies, ControlSection::Damaged};
// A first section that is a library without the class factory's entry point.
inline constexpr PackageSpec kFlashNoFactory{"flashnofactory", "E2E Flash No Factory", 2, 2, "", 5, 1, {0, 0, 0}, {0, 0, 0},
                                             kEscapeOnly, kFlashPictures, nullptr, {}, kFlashMovies, ControlSection::NoFactory};
// A first section that is a library whose load fails for want of a library it imports from.
inline constexpr PackageSpec kFlashMissingImport{"flashmissingimport", "E2E Flash Missing Import", 2, 2, "", 5, 1,
                                                 {0, 0, 0}, {0, 0, 0}, kEscapeOnly, kFlashPictures, nullptr, {},
                                                 kFlashMovies, ControlSection::MissingImport};
// A 1 s movie whose end is not watched (-2): only input ends it.
inline constexpr std::array<Movie, 1> kFlashHeldMovies{{{11000, 8000, 12 << 8, 12, -2}}};
inline constexpr PackageSpec kFlashHeld{"flashheld", "E2E Flash Held", 2, 2, "", 5, 1, {0, 0, 0}, {0, 0, 0},
                                        kEscapeOnly, kFlashPictures, nullptr, {}, kFlashHeldMovies, ControlSection::TestControl};

inline constexpr std::array<const PackageSpec*, 17> kAllPackages{
    &kProtocol,     &kShow,   &kFade,   &kExit,  &kSoak,      &kPanel,      &kPanelLean,     &kPanelShots,
    &kPresentation, &kExtras, &kBanner, &kFlash, &kFlashBare, &kFlashHeld,  &kFlashBroken,   &kFlashNoFactory,
    &kFlashMissingImport};

// Photo packages: picture files as cameras, phones and icon editors write them, made by
// e2e_fixtures, shown without transitions.
struct PhotoPackage {
  const char* name;
  const char* title;
  int seconds;
  int stretch;
  Colour backColor, backColor2;  // a vertical gradient (style 1)
};

// A phone photo stored sideways: kQuadrant-sized blocks of four colours, stored top-left,
// top-right, bottom-left, bottom-right; a JPEG with EXIF orientation 6, then one with 8. Shown
// at their own size, centred.
inline constexpr int kQuadrantW = 48, kQuadrantH = 32;  // the stored picture is 96 x 64
inline constexpr std::array<Colour, 4> kQuadrantColours{{{230, 30, 30}, {30, 200, 30}, {30, 30, 230}, {230, 230, 30}}};
inline constexpr std::array<int, 2> kOrientations{6, 8};
inline constexpr PhotoPackage kOrientationPhotos{"orientation", "E2E Orientation", 2, 2, {0, 0, 0}, {0, 0, 0}};

// A PNG whose alpha rises from 0 at its left edge to 255 at its right, over the gradient; then an
// icon with 16, 32, 48 and 256 px images, each of its own colour (the 256 px one stored as PNG).
inline constexpr int kAlphaW = 256, kAlphaH = 64;
inline constexpr Colour kAlphaColour{255, 200, 0};
struct IconSize {
  int size;
  Colour colour;
};
inline constexpr std::array<IconSize, 4> kIconImages{{{16, {200, 0, 0}}, {32, {0, 200, 0}}, {256, {200, 0, 200}}, {48, {0, 0, 200}}}};
// Then an icon whose largest image, a PNG, is cut off: its 48 px image shows instead.
inline constexpr std::array<IconSize, 2> kBrokenIconImages{{{48, {0, 160, 160}}, {256, {200, 0, 200}}}};
inline constexpr PhotoPackage kAlphaPhotos{"alpha", "E2E Alpha", 2, 2, {20, 40, 160}, {160, 40, 20}};

// Three 18-megapixel camera photos, each mostly of its own colour, fitted to the screen, three
// seconds each.
inline constexpr int kBigPhotoW = 5200, kBigPhotoH = 3464;
inline constexpr std::array<Colour, 3> kBigPhotoColours{{{200, 60, 60}, {60, 200, 60}, {60, 60, 200}}};
inline constexpr PhotoPackage kBigPhotos{"bigphotos", "E2E Big Photos", 3, 0, {0, 0, 0}, {0, 0, 0}};

// A folder of mixed pictures (the icon, a phone photo, the soft PNG, a text file and a
// subfolder) made into a screen saver by `sspack init` and `sspack build` alone; the manifest
// init writes takes the folder's name as the title. The icon comes first by name.
inline constexpr const char* kMixedFolder = "mixed";

// A folder as a phone and a browser leave it, made into a screen saver by `sspack init` and
// `sspack build` alone: "a phone photo.heic" (made by heif-enc from a JPEG that lies on its side
// with EXIF orientation 6), "b web picture.webp" (cwebp) and "c tune.mp3" (ffmpeg, a pure tone).
// Upright, each picture is 160 x 120, its top half one colour and its bottom half another.
// e2e_fixtures writes the sources into phone_sources/; scripts/lib/e2e-packages.sh makes the
// files with those tools (the package is missing when they are).
inline constexpr const char* kPhoneFolder = "phone";
inline constexpr int kPhonePictureW = 160, kPhonePictureH = 120;
inline constexpr Colour kPhoneTop{210, 40, 40}, kPhoneBottom{40, 40, 210};
inline constexpr Colour kWebTop{40, 190, 40}, kWebBottom{220, 200, 40};
inline constexpr int kPhoneToneHz = 770;

}  // namespace e2e
