// A folder as people have it (phone photos, web pictures, their music, a stray text file, a
// damaged copy) through init and build: what init takes and names, what build packs. The
// pictures and sounds are made at test time by the usual tools (heif-enc, cwebp, img2webp,
// ffmpeg), not by our own code.
#include "build_command.h"
#include "file_io.h"
#include "init_command.h"
#include "picture_check.h"
#include "preview_picture.h"
#include "run_program.h"
#include "sspack_error.h"

#include "package/member_extraction.h"
#include "package/package_reader.h"
#include "core/orientation.h"
#include "photo_writers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The source picture: four coloured quarters and a white block in the middle, so that a turn or
// a mirror shows, and the middle is the same colour whichever way the picture stands.
constexpr uint32_t kTopLeft = 0xFFE02020, kTopRight = 0xFF20C020, kBottomLeft = 0xFF2020E0, kBottomRight = 0xFFE0E020,
                   kMiddle = 0xFFFFFFFF;
constexpr int kWidth = 96, kHeight = 64;

Bitmap32 quarters(uint8_t alpha = 255) {
  Bitmap32 p(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint32_t c = y < kHeight / 2 ? (x < kWidth / 2 ? kTopLeft : kTopRight) : (x < kWidth / 2 ? kBottomLeft : kBottomRight);
      if (std::abs(x - kWidth / 2) < 12 && std::abs(y - kHeight / 2) < 12) c = kMiddle;
      p.at(x, y) = (c & 0x00FFFFFFu) | uint32_t{alpha} << 24;
    }
  return p;
}

bool closeTo(uint32_t a, uint32_t b, int tolerance = 24) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance) return false;
  return true;
}

// The quarters' colours at their centres in an upright picture of any size.
void expectUprightQuarters(const Bitmap32& p, const std::string& what) {
  ASSERT_FALSE(p.empty()) << what;
  const int w = p.width(), h = p.height();
  const std::pair<std::pair<int, int>, uint32_t> probes[] = {
      {{w / 8, h / 8}, kTopLeft}, {{w - 1 - w / 8, h / 8}, kTopRight},
      {{w / 8, h - 1 - h / 8}, kBottomLeft}, {{w - 1 - w / 8, h - 1 - h / 8}, kBottomRight}, {{w / 2, h / 2}, kMiddle}};
  for (const auto& [at, want] : probes) {
    const uint32_t got = p.at(at.first, at.second);
    EXPECT_TRUE(closeTo(got, want)) << what << " at " << at.first << "," << at.second << ": " << std::hex << got
                                    << " instead of " << want;
  }
}

class FolderCases : public ::testing::Test {
 public:  // the table's fixture makers use the helpers
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("sspack_cases_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "player.scr", std::ios::binary) << "MZ player";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path at(const std::string& name) const { return dir_ / "folder" / fs::path(std::u8string(name.begin(), name.end())); }

  // Runs a tool that makes a fixture; the test fails when it is missing (install-deps.sh adds it).
  void run(std::vector<std::string> arguments) {
    const fs::path log = dir_ / "tool.log";
    const int code = RunProgram(arguments, log);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(code, 0) << arguments[0] << " failed: " << text.str();
  }
  void ffmpeg(std::vector<std::string> input, const std::string& out) {
    std::vector<std::string> a = {"ffmpeg", "-v", "error", "-nostdin", "-y"};
    a.insert(a.end(), input.begin(), input.end());
    a.push_back(at(out).string());
    run(a);
  }
  void tone(const std::string& out, const char* codec) {
    ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a", codec}, out);
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(at(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  std::string build(const BuildOptions& options, std::ostream& log) {
    try {
      buildScreenSaver(dir_ / "folder" / "manifest.json", dir_ / "out.scr", options, log);
    } catch (const SspackError& e) {
      return e.what();
    }
    return "";
  }

  // key=value lines of ffprobe about a file.
  std::map<std::string, std::string> probe(const fs::path& file) {
    const fs::path out = dir_ / "probe.txt";
    EXPECT_EQ(RunProgram({"ffprobe", "-v", "error", "-of", "default=nw=1", "-show_entries",
                          "stream=codec_name,sample_rate,channels,bit_rate:format=duration", file.string()},
                         out),
              0);
    std::map<std::string, std::string> values;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line))
      if (size_t eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
  }

  fs::path dir_;
};

// What a file becomes: an item, a melody, or nothing (named by init, or left out by build).
enum class Taken { Item, Melody, LeftOutByInit, LeftOutByBuild };

struct FolderCase {
  const char* file;
  std::function<void(FolderCases&)> make;
  Taken taken;
  const char* packedExt;  // the member's extension in the package
  bool exactPixels;       // lossless: the packed picture has the source's very pixels
};

}  // namespace

TEST_F(FolderCases, InitTakesAndNamesAndBuildPacksWhatThePlayerReads) {
  const Bitmap32 source = quarters();
  const std::vector<FolderCase> cases = {
      // A phone photo lying on its side with EXIF orientation 6, as a camera writes it, made HEIC.
      {"a phone photo.heic", [&](FolderCases& t) {
         ASSERT_TRUE(WriteJpeg(t.dir_ / "sideways.jpg", orientation::upright(source, 8), 95, 6));
         t.run({"heif-enc", "-q", "90", (t.dir_ / "sideways.jpg").string(), "-o", t.at("a phone photo.heic").string()});
       }, Taken::Item, ".jpg", false},
      {"b_web_é.webp", [&](FolderCases& t) {  // with alpha, stored without loss
         ASSERT_TRUE(WritePngFile(t.dir_ / "alpha.png", quarters(128)));
         t.run({"cwebp", "-quiet", "-lossless", "-exact", (t.dir_ / "alpha.png").string(), "-o", t.at("b_web_é.webp").string()});
       }, Taken::Item, ".png", true},
      {"c.avif", [&](FolderCases& t) {
         ASSERT_TRUE(WriteJpeg(t.dir_ / "upright.jpg", source, 95));
         t.run({"heif-enc", "-A", "-q", "90", (t.dir_ / "upright.jpg").string(), "-o", t.at("c.avif").string()});
       }, Taken::Item, ".jpg", false},
      {"d.ogg", [](FolderCases& t) { t.tone("d.ogg", "libvorbis"); }, Taken::Melody, ".mp3", false},
      {"e.flac", [](FolderCases& t) { t.tone("e.flac", "flac"); }, Taken::Melody, ".mp3", false},
      {"f.m4a", [](FolderCases& t) { t.tone("f.m4a", "aac"); }, Taken::Melody, ".mp3", false},
      {"g.mp3", [](FolderCases& t) { t.tone("g.mp3", "libmp3lame"); }, Taken::Melody, ".mp3", false},
      {"h.wav", [](FolderCases& t) { t.tone("h.wav", "pcm_s16le"); }, Taken::Melody, ".wav", false},
      {"x_damaged.heic", [&](FolderCases& t) {  // cut off, as a failed copy leaves it
         std::vector<uint8_t> bytes = readWholeFile(t.at("a phone photo.heic"));
         bytes.resize(bytes.size() / 2);
         t.write("x_damaged.heic", bytes);
       }, Taken::LeftOutByBuild, nullptr, false},
      {"y notes.txt", [](FolderCases& t) { t.write("y notes.txt", {'h', 'i'}); }, Taken::LeftOutByInit, nullptr, false},
  };
  for (const FolderCase& c : cases) {
    c.make(*this);
    if (HasFatalFailure()) return;
  }

  std::ostringstream notes;
  initManifest(dir_ / "folder", std::nullopt, dir_ / "player.scr", notes);
  const auto manifest = nlohmann::json::parse(std::ifstream(dir_ / "folder" / "manifest.json"));
  std::vector<std::string> items, melodies;
  for (const auto& item : manifest["Items"]) items.push_back(item["File"]);
  for (const auto& melody : manifest["Melodies"]) melodies.push_back(melody);
  EXPECT_EQ(manifest["Preview"], "a phone photo.heic");

  std::ostringstream log;
  ASSERT_EQ(build({}, log), "") << log.str();
  auto file = FileByteSource::Open(dir_ / "out.scr");
  ASSERT_TRUE(file);
  const std::optional<Package> package = ReadPackage(*file);
  ASSERT_TRUE(package);
  auto memberBytes = [&](const MemberSpan& span) {
    const fs::path out = dir_ / "member";
    EXPECT_TRUE(ExtractMemberFrom(*file, out, span));
    return readWholeFile(out);
  };

  size_t item = 0, melody = 0;
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.file);
    const bool inItems = std::count(items.begin(), items.end(), c.file) > 0;
    const bool inMelodies = std::count(melodies.begin(), melodies.end(), c.file) > 0;
    EXPECT_EQ(inItems, c.taken == Taken::Item || c.taken == Taken::LeftOutByBuild);
    EXPECT_EQ(inMelodies, c.taken == Taken::Melody);
    if (c.taken == Taken::LeftOutByInit) {
      EXPECT_NE(notes.str().find(std::string(c.file) + ": left out: "), std::string::npos) << notes.str();
    } else if (c.taken == Taken::LeftOutByBuild) {
      EXPECT_NE(log.str().find(std::string("(") + c.file + "): the picture cannot be converted"), std::string::npos)
          << log.str();
    } else if (c.taken == Taken::Item) {
      ASSERT_LT(item, package->items.size());
      EXPECT_EQ(package->items[item].Ext, c.packedExt);
      const std::vector<uint8_t> bytes = memberBytes(ItemMember(package->layout, package->items[item]));
      const std::optional<Bitmap32> packed = DecodeUpright(bytes, c.packedExt, {});
      ASSERT_TRUE(packed);
      EXPECT_EQ(packed->width(), kWidth);
      EXPECT_EQ(packed->height(), kHeight);
      if (c.exactPixels) {
        EXPECT_TRUE(*packed == quarters(128)) << "the packed picture's pixels differ from the source's";
      } else {
        expectUprightQuarters(*packed, c.file);
      }
      ++item;
    } else {
      ASSERT_LT(melody, package->melodies.size());
      EXPECT_EQ(package->melodies[melody].Ext, c.packedExt);
      const fs::path track = dir_ / (std::string("track") + c.packedExt);
      const std::vector<uint8_t> bytes = memberBytes(MelodyMember(package->layout, package->melodies[melody]));
      std::ofstream(track, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      auto info = probe(track);
      EXPECT_NEAR(std::stod(info["duration"].empty() ? "0" : info["duration"]), 1.0, 0.1);
      if (std::string(c.file).ends_with(".mp3") || std::string(c.file).ends_with(".wav")) {
        EXPECT_EQ(bytes, readWholeFile(at(c.file))) << "a track the player plays is packed as it is";
      } else {
        EXPECT_EQ(info["codec_name"], "mp3");
        EXPECT_EQ(info["sample_rate"], "44100");
        EXPECT_EQ(info["channels"], "2");
        EXPECT_GE(std::stoi(info["bit_rate"].empty() ? "0" : info["bit_rate"]), 160000);
      }
      ++melody;
    }
  }
  EXPECT_EQ(item, package->items.size());
  EXPECT_EQ(melody, package->melodies.size());

  // The preview: the first picture, upright and fitted into 152 x 112 on the background colour.
  const std::vector<uint8_t> bmp = memberBytes(SectionMember(package->layout, package->header, Section::Preview));
  ASSERT_GE(bmp.size(), 54u);
  const int bmpWidth = bmp[18] | bmp[19] << 8, bmpHeight = bmp[22] | bmp[23] << 8;
  EXPECT_EQ(bmpWidth, kPreviewWidth);
  EXPECT_EQ(bmpHeight, kPreviewHeight);
  auto pixel = [&](int x, int y) {  // bottom-up rows of three bytes, padded to four
    const size_t rowBytes = (static_cast<size_t>(bmpWidth) * 3 + 3) & ~size_t{3};
    const size_t o = 54 + (bmpHeight - 1 - y) * rowBytes + x * 3;
    return 0xFF000000u | uint32_t{bmp[o + 2]} << 16 | uint32_t{bmp[o + 1]} << 8 | bmp[o];
  };
  EXPECT_TRUE(closeTo(pixel(kPreviewWidth / 2, kPreviewHeight / 2), kMiddle));
  // Upright, the photo is 96 x 64: fitted to the full width, it leaves bars of the background
  // (black) above and below.
  EXPECT_TRUE(closeTo(pixel(kPreviewWidth / 2, 1), 0xFF000000u, 2));
  EXPECT_TRUE(closeTo(pixel(20, 20), kTopLeft));
  EXPECT_TRUE(closeTo(pixel(kPreviewWidth - 20, kPreviewHeight - 20), kBottomRight));

  // With --strict, the damaged picture is an error and nothing is written.
  fs::remove(dir_ / "out.scr");
  std::ostringstream strict;
  EXPECT_NE(build({.strict = true}, strict).find("x_damaged.heic"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "out.scr"));
  EXPECT_FALSE(fs::exists(dir_ / "out.scr.part"));
}

// What build refuses outright, with the file and the reason in the message; nothing is written.
TEST_F(FolderCases, FilesThePlayerCouldNotUseStopTheBuildWithAClearMessage) {
  struct Refusal {
    const char* what;
    std::function<void(FolderCases&)> make;  // writes "bad.*" into the folder
    const char* file;
    std::vector<const char*> message;
    bool onlyStrict = false;  // otherwise a warning
  };
  const std::vector<Refusal> refusals = {
      {"a HEIC larger than the player shows", [](FolderCases& t) {
         // A small HEIC whose stated size is 20,000 x 20,000: refused before anything is decoded.
         ASSERT_TRUE(WriteJpeg(t.dir_ / "small.jpg", quarters(), 90));
         t.run({"heif-enc", "-q", "50", (t.dir_ / "small.jpg").string(), "-o", t.at("bad.heic").string()});
         std::vector<uint8_t> bytes = readWholeFile(t.at("bad.heic"));
         const uint8_t ispe[] = {'i', 's', 'p', 'e'};
         auto it = std::search(bytes.begin(), bytes.end(), std::begin(ispe), std::end(ispe));
         ASSERT_NE(it, bytes.end());
         const size_t size = it - bytes.begin() + 8;  // after the type and the version and flags
         for (size_t field : {size, size + 4})
           for (int i = 0; i < 4; ++i) bytes[field + i] = static_cast<uint8_t>(20000 >> (24 - 8 * i));
         t.write("bad.heic", bytes);
       }, "bad.heic", {"20000 x 20000", "16384 x 16384"}},
      {"an animated WebP", [](FolderCases& t) {
         ASSERT_TRUE(WritePngFile(t.dir_ / "f1.png", quarters()));
         ASSERT_TRUE(WritePngFile(t.dir_ / "f2.png", orientation::upright(quarters(), 3)));
         t.run({"img2webp", "-loop", "0", (t.dir_ / "f1.png").string(), "-d", "200", (t.dir_ / "f2.png").string(), "-o",
                t.at("bad.webp").string()});
       }, "bad.webp", {"animated WebP", "animated GIF"}},
      {"a sound that does not decode", [](FolderCases& t) { t.write("bad.ogg", {'n', 'o', 't', ' ', 'a', ' ', 's'}); },
       "bad.ogg", {"cannot be converted to MP3", "does not decode"}},
      {"a sound that decodes to nothing", [](FolderCases& t) {
         t.ffmpeg({"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-t", "0", "-c:a", "libvorbis"}, "bad.oga");
       }, "bad.oga", {"cannot be converted to MP3"}},
      {"a silent sound", [](FolderCases& t) {
         t.ffmpeg({"-f", "lavfi", "-i", "anullsrc=r=44100:cl=stereo", "-t", "1", "-c:a", "flac"}, "bad.flac");
       }, "bad.flac", {"silent"}, true},
      {"a sound of a kind no one plays", [](FolderCases& t) { t.write("bad.aiff", {'F', 'O', 'R', 'M'}); }, "bad.aiff",
       {"does not play \".aiff\"", ".mp3", ".ogg"}},
  };
  ASSERT_TRUE(WriteJpeg(at("good.jpg"), quarters(), 90));
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    for (const fs::path& old : fs::directory_iterator(dir_ / "folder"))
      if (old.filename() != "good.jpg") fs::remove(old);
    r.make(*this);
    if (HasFatalFailure()) return;
    const bool sound = !std::string(r.file).ends_with(".heic") && !std::string(r.file).ends_with(".webp");
    nlohmann::json m = {{"Template", (dir_ / "player.scr").string()}, {"Items", {"good.jpg"}}};
    if (sound) {
      m["Melodies"] = {r.file};
    } else {
      m["Items"].push_back(r.file);
    }
    std::ofstream(dir_ / "folder" / "manifest.json") << m.dump();
    for (bool strict : {false, true}) {
      std::ostringstream log;
      BuildOptions options;
      options.strict = strict;
      const std::string error = build(options, log);
      const bool refused = strict || !r.onlyStrict;
      const std::string said = refused ? error : log.str();
      EXPECT_EQ(error.empty(), !refused) << error;
      EXPECT_EQ(fs::exists(dir_ / "out.scr"), !refused);
      EXPECT_NE(said.find(r.file), std::string::npos) << said;
      for (const char* part : r.message) EXPECT_NE(said.find(part), std::string::npos) << said;
      fs::remove(dir_ / "out.scr");
    }
  }
}
