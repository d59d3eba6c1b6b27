/*
 * These tests build screen savers from JSON manifests, read them back with the package reader and
 * compare each field and member with what the manifest asked for. The fixture fills a temporary
 * folder with a 17-byte template and media files made of distinct byte patterns; the files are
 * compared byte for byte and never decoded as media. kFullManifest sets nearly every header,
 * string and item field to a value other than its default. Further tests cover extracting and
 * rebuilding, the defaults of a minimal manifest, refused manifests, reading from a pipe, safe
 * extensions and the Windows-1252 text conversion.
 */
#include "ansi_text.h"
#include "build_command.h"
#include "file_io.h"
#include "inspect_commands.h"
#include "manifest.h"
#include "package_members.h"
#include "sspack_error.h"

#include "package/member_extraction.h"
#include "package/package_reader.h"
#include "fixtures/swf_test_movies.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <thread>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

// Each byte is seed + i * 7 + i / 13, truncated to 8 bits. For example, seed 1 at i = 13 gives 1 +
// 91 + 1 = 93. Different seeds make every media file differ, so a member extracted from the wrong
// place fails the comparison.
std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + i / 13);
  return v;
}

class Sspack : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("sspack_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "media");
    // "MZ template bytes" is 17 characters long, which is why the package is expected to start at
    // offset 17.
    put("player.scr", bytesOf("MZ template bytes"));
    put("media/a.jpg", pattern(5000, 1));
    put("media/b.mpeg", pattern(100, 2));
    put("media/mask.png", pattern(64, 3));
    put("media/s.wav", pattern(3000, 4));
    put("media/tune.mp3", pattern(2000, 5));
    put("media/logo.gif", pattern(300, 6));
    put("media/bg.jpg", pattern(400, 7));
    put("media/exit.png", pattern(500, 8));
    put("media/preview.bmp", pattern(600, 9));
    put("media/banner.bmp", pattern(700, 10));
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  void putText(const std::string& name, const std::string& text) { put(name, bytesOf(text)); }
  std::vector<uint8_t> fileBytes(const std::string& name) { return readWholeFile(dir_ / name); }

  // The checks are EXPECT and not ASSERT, and a failed read gives a default Package. The test
  // therefore goes on and reports its later mismatches.
  Package readBack(const fs::path& file) {
    auto source = FileByteSource::Open(file);
    EXPECT_TRUE(source);
    std::optional<Package> p = ReadPackage(*source);
    EXPECT_TRUE(p);
    return p ? *p : Package{};
  }

  // The earlier output is removed first, so a failed extraction can never be hidden by a file left
  // from a previous call.
  std::vector<uint8_t> member(const fs::path& file, const MemberSpan& span) {
    auto source = FileByteSource::Open(file);
    fs::path out = dir_ / "member.out";
    fs::remove(out);
    EXPECT_TRUE(ExtractMemberFrom(*source, out, span));
    return readWholeFile(out);
  }

  fs::path dir_;
};

// Colours are written either as "#RRGGBB" strings or as plain numbers. Masks and Melodies mix bare
// paths with objects. The second item is a bare path, so it takes every item default.
const char* kFullManifest = R"({
  "Template": "player.scr",
  "CompressMembers": true,
  "Header": {"Seconds": 90, "Stretch": 5, "DisplayOrder": 2, "DesktopStart": true, "Loop": false,
             "Mute": true, "ShuffleMelody": true, "EffectSpeed": 9, "PlayOneRandom": true,
             "ExitMouseMove": false, "ExitMouseButton": false, "ExitKeyboard": false, "ExitESC": true,
             "DisableTwoMonitors": true, "BackColor": "#102030", "BackColor2": 2147483663,
             "GradientStyle": 8, "BackgroundPictureMode": 2, "DesktopBackground": true,
             "RandomColors": true, "RandomGradient": true, "RepaintBackground": true, "IntroItem": true,
             "MuteVideo": true, "AllowCustomPlaylist": true, "WallpaperKey": true,
             "HideGeneralTab": true, "HidePositionTab": true, "HideEffectsTab": true,
             "HideSoundTab": true, "HideBehaviorTab": true, "LogoPosition": 8, "LogoX": -5, "LogoY": 7,
             "LogoTransparentColor": "#FF00FF", "AllowPresentation": false},
  "Strings": {"Title": "Caf\u00e9 \u20ac", "AboutText": "About", "WebsiteUrl": "site", "String3": "three",
              "F1Link": "f1", "ExitLink": "exit", "BannerLink": "bl", "ExitBannerLink": "ebl",
              "String15": "fifteen", "Effect": "1-3,120", "InterfaceTexts": ["Screen Saver", "About=Info"]},
  "FlashPlayer": "media/s.wav", "Preview": "media/preview.bmp", "Banner": "media/banner.bmp",
  "ExitBanner": "media/exit.png", "Logo": "media/logo.gif", "Background": "media/bg.jpg",
  "Masks": ["media/mask.png", {"File": "media/mask.png", "Compress": false, "Kind": 0}],
  "Sounds": [{"File": "media/s.wav", "Compress": false}],
  "Melodies": ["media/tune.mp3", {"File": "media/s.wav", "Ext": ".WAV", "Compress": false}],
  "Items": [
    {"File": "media/a.jpg", "Compress": false, "CaptionPosition": 4, "CaptionColor": 255, "CaptionX": 3,
     "CaptionY": -4, "CaptionBackColor": "none", "CaptionFont": "Arial", "CaptionStyle": 6,
     "CaptionSize": 20, "Caption": "Hello", "CaptionTransparent": false, "CaptionMultiLine": true,
     "CaptionShadow": true, "Duration": -2, "Stretch": 3, "MaskIndex": 1, "SoundIndex": 0,
     "ImageEffects": 5, "Effects": [7, 5], "EffectSpeed": 2},
    "media/b.mpeg"
  ]
})";

}  // namespace

TEST_F(Sspack, EveryFieldAndMemberRoundTripsThroughTheReader) {
  putText("m.json", kFullManifest);
  fs::path out = dir_ / "out.scr";
  buildScreenSaver(dir_ / "m.json", out);
  Package p = readBack(out);
  // 17 is the template's length, so the package begins right after the template's own bytes.
  EXPECT_EQ(p.layout.packageStart, 17);  // the template comes first, unchanged

  const TPackageHeader& h = p.header;
  EXPECT_EQ(h.Seconds, 90);
  EXPECT_EQ(h.Stretch, 5);
  EXPECT_EQ(h.DisplayOrder, 2);
  EXPECT_EQ(h.EffectSpeed, 9);
  EXPECT_TRUE(h.DesktopStart && h.Mute && h.ShuffleMelody && h.PlayOneRandom && h.ExitESC);
  EXPECT_FALSE(h.Loop || h.ExitMouseMove || h.ExitMouseButton || h.ExitKeyboard || h.AllowPresentation);
  EXPECT_TRUE(h.DisableTwoMonitors && h.DesktopBackground && h.RandomColors && h.RandomGradient &&
              h.RepaintBackground && h.IntroItem && h.MuteVideo && h.AllowCustomPlaylist && h.WallpaperKey);
  EXPECT_TRUE(h.HideGeneralTab && h.HidePositionTab && h.HideEffectsTab && h.HideSoundTab && h.HideBehaviorTab);
  // "#102030" has R = 0x10, G = 0x20 and B = 0x30; stored as 0x00BBGGRR this gives 0x00302010.
  EXPECT_EQ(h.BackColor, 0x00302010u);  // Windows colours are 0x00BBGGRR
  // The number 2147483663 equals 0x8000000F and is stored as given, with no colour conversion.
  EXPECT_EQ(h.BackColor2, 0x8000000Fu);
  EXPECT_EQ(h.GradientStyle, 8);
  EXPECT_EQ(h.BackgroundPictureMode, 2);
  EXPECT_EQ(h.LogoPosition, 8);
  EXPECT_EQ(h.LogoX, -5);
  EXPECT_EQ(h.LogoY, 7);
  EXPECT_EQ(h.LogoTransparentColor, 0x00FF00FFu);
  EXPECT_EQ(h.LogoExt, ".gif");
  EXPECT_EQ(h.BackgroundExt, ".jpg");
  EXPECT_EQ(h.ExitBannerExt, ".png");

  // In Windows-1252, é is byte E9 and € is byte 80.
  EXPECT_EQ(p.strings[psTitle], "Caf\xE9 \x80");  // Windows-1252
  EXPECT_EQ(p.strings[3], "three");
  EXPECT_EQ(p.strings[15], "fifteen");
  EXPECT_EQ(p.strings[psExitBannerLink], "ebl");
  // The range "1-3,120" expands to one byte per effect number: 1, 2, 3, 120.
  EXPECT_EQ(p.strings[psEffect], (std::string{1, 2, 3, 120}));
  // The InterfaceTexts array is joined into one string, with CR LF between its entries.
  EXPECT_EQ(p.strings[psInterfaceTexts], "Screen Saver\r\nAbout=Info");

  ASSERT_EQ(p.items.size(), 2u);
  const TItemRecord& a = p.items[0];
  EXPECT_EQ(a.Ext, ".jpg");
  EXPECT_EQ(a.CaptionPosition, 4);
  EXPECT_EQ(a.CaptionColor, 255u);
  EXPECT_EQ(a.CaptionX, 3);
  EXPECT_EQ(a.CaptionY, -4);
  EXPECT_EQ(a.CaptionBackColor, kColorNone);
  EXPECT_EQ(a.CaptionFont, "Arial");
  EXPECT_EQ(a.CaptionStyle, 6);
  EXPECT_EQ(a.CaptionSize, 20);
  EXPECT_EQ(a.Caption, "Hello");
  EXPECT_EQ(a.CaptionTransparent, 0);
  EXPECT_NE(a.CaptionMultiLine, 0);
  EXPECT_NE(a.CaptionShadow, 0);
  EXPECT_EQ(a.Duration, -2);
  EXPECT_EQ(a.Stretch, 3);
  EXPECT_EQ(a.MaskIndex, 1);
  EXPECT_EQ(a.SoundIndex, 0);
  EXPECT_EQ(a.ImageEffects, 5);
  // The manifest lists [7, 5], and the stored bytes come out in ascending order.
  EXPECT_EQ(a.Effects, (std::string{5, 7}));
  EXPECT_EQ(a.EffectSpeed, 2);
  // Compress false overrides CompressMembers, so PackedSize stays 0. The second item has no
  // override and is compressed.
  EXPECT_EQ(a.PackedSize, 0);
  EXPECT_EQ(p.items[1].Ext, ".mpeg");  // fills the 5-character field
  EXPECT_GT(p.items[1].PackedSize, 0);  // CompressMembers
  // An item without its own Stretch gets -1.
  EXPECT_EQ(p.items[1].Stretch, -1);

  ASSERT_EQ(p.masks.size(), 2u);
  // The first mask was a bare path and gets Kind 1. The object gives Kind 0 explicitly and keeps
  // it.
  EXPECT_EQ(p.masks[0].Kind, 1);
  EXPECT_EQ(p.masks[1].Kind, 0);
  ASSERT_EQ(p.sounds.size(), 1u);
  EXPECT_EQ(p.sounds[0].Ext, ".wav");
  ASSERT_EQ(p.melodies.size(), 2u);
  // An explicit Ext is stored in place of the file's own lower-case ".wav".
  EXPECT_EQ(p.melodies[1].Ext, ".WAV");

  // Every member, compressed or not, must extract to exactly the bytes of its source file.
  EXPECT_EQ(member(out, templateMember(p).span), fileBytes("player.scr"));
  EXPECT_EQ(member(out, itemMember(p, 0).span), fileBytes("media/a.jpg"));
  EXPECT_EQ(member(out, itemMember(p, 1).span), fileBytes("media/b.mpeg"));
  EXPECT_EQ(member(out, maskMember(p, 0).span), fileBytes("media/mask.png"));
  EXPECT_EQ(member(out, soundMember(p, 0).span), fileBytes("media/s.wav"));
  EXPECT_EQ(member(out, melodyMember(p, 0).span), fileBytes("media/tune.mp3"));
  EXPECT_EQ(member(out, melodyMember(p, 1).span), fileBytes("media/s.wav"));
  std::map<std::string, std::string> sections{
      {"FlashPlayer", "media/s.wav"}, {"Preview", "media/preview.bmp"}, {"Banner", "media/banner.bmp"},
      {"ExitBanner", "media/exit.png"}, {"Logo", "media/logo.gif"}, {"Background", "media/bg.jpg"}};
  // sectionMembers must return exactly the six named sections. Each one is looked up by its
  // manifest key and compared with its file.
  auto present = sectionMembers(p);
  ASSERT_EQ(present.size(), sections.size());
  for (const NamedMember& m : present) EXPECT_EQ(member(out, m.span), fileBytes(sections[m.manifestKey])) << m.manifestKey;
}

// The extracted files get names such as item000.jpg and logo.gif. Rebuilding from the extracted
// manifest.json must give a file identical byte for byte.
TEST_F(Sspack, ExtractWritesAManifestThatBuildsTheSameFile) {
  putText("m.json", kFullManifest);
  buildScreenSaver(dir_ / "m.json", dir_ / "out.scr");
  extractPackage(dir_ / "out.scr", dir_ / "unpacked");
  EXPECT_EQ(readWholeFile(dir_ / "unpacked" / "item000.jpg"), fileBytes("media/a.jpg"));
  EXPECT_EQ(readWholeFile(dir_ / "unpacked" / "logo.gif"), fileBytes("media/logo.gif"));
  buildScreenSaver(dir_ / "unpacked" / "manifest.json", dir_ / "again.scr");
  EXPECT_EQ(fileBytes("again.scr"), fileBytes("out.scr"));
}

TEST_F(Sspack, DefaultsOfAMinimalManifest) {
  putText("m.json", R"({"Template": "player.scr", "Items": ["media/b.mpeg"]})");
  buildScreenSaver(dir_ / "m.json", dir_ / "out.scr");
  Package p = readBack(dir_ / "out.scr");
  // The defaults are Seconds 5 and EffectSpeed 4, and the Effect string lists all 120 effects.
  // describePackage shows that list as the range "1-120".
  EXPECT_EQ(p.header.Seconds, 5);
  EXPECT_EQ(p.header.EffectSpeed, 4);
  EXPECT_TRUE(p.header.Loop && p.header.ExitMouseMove && p.header.ExitESC && p.header.AllowPresentation);
  EXPECT_EQ(p.header.LogoTransparentColor, kColorNone);
  EXPECT_EQ(p.strings[psEffect].size(), 120u);
  ASSERT_EQ(p.items.size(), 1u);
  EXPECT_EQ(p.items[0].Stretch, -1);
  std::ostringstream info;
  describePackage(dir_ / "out.scr", info);
  EXPECT_NE(info.str().find("\"Effect\": \"1-120\""), std::string::npos) << info.str();
}

// info names for each movie item whether the player's own movie player can play it.
TEST_F(Sspack, InfoTellsWhichMoviesTheOwnPlayerPlays) {
  // One movie with an unknown tag 200, one vector movie from the fixtures, and one file with a ZWS
  // signature. For the last, the reported reason must mention LZMA.
  fixtures::SwfWriter unknownTag(2000, 2000, 12);
  unknownTag.tag(200, {1, 2});
  unknownTag.showFrame();
  put("media/vector.swf", fixtures::vector_movie::write('C'));
  put("media/odd.swf", unknownTag.finish());
  put("media/lzma.swf", {'Z', 'W', 'S', 13, 40, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  putText("m.json", R"({"Template": "player.scr", "Items": ["media/vector.swf", "media/odd.swf", "media/lzma.swf"]})");
  buildScreenSaver(dir_ / "m.json", dir_ / "out.scr");
  std::ostringstream info;
  describePackage(dir_ / "out.scr", info);
  const nlohmann::json items = nlohmann::json::parse(info.str())["Items"];
  ASSERT_EQ(items.size(), 3u);
  const nlohmann::json& vector = items[0]["OwnPlayer"];
  EXPECT_TRUE(vector["Playable"].get<bool>());
  EXPECT_EQ(vector["Frames"], fixtures::vector_movie::kFrames);
  EXPECT_EQ(vector["FrameRate"], fixtures::vector_movie::kFrameRate);
  EXPECT_EQ(vector["Width"], fixtures::vector_movie::kWidth);
  EXPECT_TRUE(vector["Compressed"].get<bool>());
  EXPECT_TRUE(vector["UnknownTags"].empty());
  EXPECT_EQ(items[1]["OwnPlayer"]["UnknownTags"], nlohmann::json::array({200}));
  EXPECT_FALSE(items[2]["OwnPlayer"]["Playable"].get<bool>());
  EXPECT_NE(items[2]["OwnPlayer"]["Reason"].get<std::string>().find("LZMA"), std::string::npos);
}

// Each error message must contain the path of the offending field, such as Items[0].Captoin, or a
// phrase that describes the problem. After every case, neither out.scr nor out.scr.part may exist.
TEST_F(Sspack, BadManifestsFailWithTheFieldAndLeaveNoOutput) {
  struct Case { std::string manifest; std::string message; };
  const std::vector<Case> cases{
      {R"({"Template": "player.scr", "Colour": 1})", "Colour: unknown field"},
      {R"({"Template": "missing.scr"})", "cannot open"},
      {R"({"Template": "player.scr", "Items": ["media/none.jpg"]})", "Items[0]: cannot open"},
      {R"({"Template": "player.scr", "Items": [{"File": "media/a.jpg", "Captoin": "x"}]})", "Items[0].Captoin: unknown field"},
      {R"({"Template": "player.scr", "Header": {"Seconds": 0}})", "Header.Seconds: 0 is out of range"},
      {R"({"Template": "player.scr", "Header": {"EffectSpeed": 11}})", "Header.EffectSpeed: 11 is out of range"},
      {R"({"Template": "player.scr", "Header": {"Loop": 1}})", "Header.Loop: expected true or false"},
      {R"({"Template": "player.scr", "Header": {"BackColor": "red"}})", "Header.BackColor"},
      {R"({"Template": "player.scr", "Strings": {"Effect": [121]}})", "Strings.Effect[0]: 121 is out of range"},
      {R"({"Template": "player.scr", "Strings": {"Effect": "5-2"}})", "runs backwards"},
      {R"({"Template": "player.scr", "Strings": {"Title": "\u4e00"}})", "not in the Windows-1252"},
      {R"({"Template": "player.scr", "Strings": {"Tilte": ""}})", "Strings.Tilte: unknown field"},
      {R"({"Template": "player.scr", "Items": [{"File": "media/a.jpg", "Stretch": 6}]})", "Items[0].Stretch: 6 is out of range"},
      {R"({"Template": "player.scr", "Items": [{"File": "media/a.jpg", "MaskIndex": 0}]})", "Items[0].MaskIndex: 0 is out of range"},
      {R"({"Template": "player.scr", "Items": [{"File": "media/a.jpg", "EffectSpeed": 0}]})", "Items[0].EffectSpeed"},
      {R"({"Template": "player.scr", "Items": [{"File": "media/a.jpg", "Effects": "all"}]})", "need its own EffectSpeed"},
      {R"({"Template": "player.scr", "Items": [{"File": "media/a.jpg", "Ext": ".jpeg2"}]})", "longer than 5"},
      {R"({"Template": "player.scr", "Items": [{"File": "media/a.jpg", "Caption": ")" + std::string(252, 'x') + R"("}]})", "longer than 251"},
      {R"({"Template": "player.scr", "Masks": [{"File": "media/mask.png", "Kind": 3}]})", "Masks[0].Kind: 3 is out of range"},
      {R"({"Template": "player.scr", "Logo": "media"})", "Logo: cannot open"},
      {R"({"Template": "player.scr", )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    putText("m.json", c.manifest);
    try {
      buildScreenSaver(dir_ / "m.json", dir_ / "out.scr");
      ADD_FAILURE() << "no error for " << c.manifest;
    } catch (const SspackError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir_ / "out.scr")) << c.manifest;
    EXPECT_FALSE(fs::exists(dir_ / "out.scr.part")) << c.manifest;
  }
}

// An out.scr from before must survive a failed build byte for byte.
TEST_F(Sspack, AFailedBuildKeepsTheOlderOutput) {
  put("out.scr", bytesOf("older"));
  putText("m.json", R"({"Template": "player.scr", "Items": ["media/none.jpg"]})");
  EXPECT_THROW(buildScreenSaver(dir_ / "m.json", dir_ / "out.scr"), SspackError);
  EXPECT_EQ(fileBytes("out.scr"), bytesOf("older"));
}

// first.scr already carries a package, so using it as a template is refused.
TEST_F(Sspack, ATemplateThatAlreadyCarriesAPackageIsRefused) {
  putText("m.json", R"({"Template": "player.scr", "Items": ["media/b.mpeg"]})");
  buildScreenSaver(dir_ / "m.json", dir_ / "first.scr");
  putText("m2.json", R"({"Template": "first.scr", "Items": ["media/b.mpeg"]})");
  EXPECT_THROW(buildScreenSaver(dir_ / "m2.json", dir_ / "second.scr"), SspackError);
}

// The bare template has no package, and nothing.scr does not exist. Both info and extract must
// throw on such files.
TEST_F(Sspack, InfoAndExtractRefuseAFileWithoutPackage) {
  std::ostringstream out;
  EXPECT_THROW(describePackage(dir_ / "player.scr", out), SspackError);
  EXPECT_THROW(extractPackage(dir_ / "player.scr", dir_ / "x"), SspackError);
  EXPECT_THROW(describePackage(dir_ / "nothing.scr", out), SspackError);
}

// A manifest may come through a pipe (`sspack build <(...)`), which has no size to ask for.
TEST_F(Sspack, AFileWithoutASizeIsReadWhole) {
  // Opening a FIFO for writing blocks until a reader opens it, so the writer runs on its own
  // thread. 200000 bytes is more than one pipe buffer, so the reader must keep reading until end
  // of file.
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::vector<uint8_t> sent(200'000);
  // i * 31 is truncated to a byte, so the contents vary along the whole stream.
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<uint8_t>(i * 31);
  std::thread writer([&] { std::ofstream(pipe, std::ios::binary).write(reinterpret_cast<const char*>(sent.data()), sent.size()); });
  const std::vector<uint8_t> received = readWholeFile(pipe);
  writer.join();
  EXPECT_EQ(received, sent);
}

// As the cases show, only a leading dot followed by plain characters is kept, whatever the case.
// An empty value, a lone dot, a missing dot, a path separator, a second dot or a space all give
// ".bin".
TEST(SspackNames, PackageExtensionsCannotSteerFileNames) {
  struct Case { const char* ext; const char* safe; };
  for (Case c : {Case{".jpg", ".jpg"}, {".MPEG", ".MPEG"}, {"/../..", ".bin"}, {"..\\x", ".bin"},
                 {"", ".bin"}, {".", ".bin"}, {"jpg", ".bin"}, {".a b", ".bin"}}) {
    EXPECT_EQ(safeExtension(c.ext), c.safe) << c.ext;
  }
}

// Every byte from 1 to 255 must come back unchanged after the trip through UTF-8, and € and é map
// to their Unicode code points. Each of the four bad inputs is malformed UTF-8 and must throw.
TEST(SspackText, AnsiSurvivesTheWayThroughUtf8AndBadUtf8IsRefused) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(utf8ToAnsi(ansiToUtf8(all), "t"), all);
  EXPECT_EQ(ansiToUtf8("\x80\xE9"), "\u20AC\u00E9");
  for (std::string bad : {"\xC3", "\xC0\x80", "\xED\xA0\x80", "\xFF"}) {
    EXPECT_THROW(utf8ToAnsi(bad, "t"), SspackError);
  }
}
