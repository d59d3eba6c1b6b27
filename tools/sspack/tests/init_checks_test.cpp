// A screen saver from a folder in two commands, and the checks that keep a show free of gaps:
// unsupported extensions, damaged pictures, WebP pictures, manifests without items.
#include "build_command.h"
#include "file_io.h"
#include "init_command.h"
#include "sspack_error.h"

#include "package/package_reader.h"
#include "photo_writers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <webp/encode.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Fills w * h * 4 bytes with i * 37 mod 251, so neighbouring bytes differ: byte 0 is 0, byte 1 is
// 37, byte 7 is 259 mod 251 = 8. The size is multiplied in size_t, not int.
std::vector<uint8_t> rgbaPixels(int w, int h) {
  std::vector<uint8_t> p(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 37 % 251);
  return p;
}

// A flat grey picture at JPEG quality 75; the tests only need a file that decodes, or one that
// fails to once it is cut short.
std::vector<uint8_t> jpegOf(int w, int h) { return EncodeJpeg(Bitmap32(w, h, 0xFF808080u), 75); }

// The memcpy length is w * h * 4. It assumes Bitmap32 stores its w * h pixels as contiguous
// four-byte values, so the RGBA pattern lands in the bitmap unchanged.
std::vector<uint8_t> pngOf(int w, int h) {
  const std::vector<uint8_t> pixels = rgbaPixels(w, h);
  Bitmap32 picture(w, h);
  std::memcpy(picture.data(), pixels.data(), pixels.size());
  return EncodePng(picture);
}

// Lossless WebP through libwebp, with a stride of w * 4 for tightly packed RGBA. The encoder
// allocates the buffer, so it is copied into the vector and released with WebPFree.
std::vector<uint8_t> webpOf(int w, int h) {
  const std::vector<uint8_t> pixels = rgbaPixels(w, h);
  uint8_t* out = nullptr;
  const size_t size = WebPEncodeLosslessRGBA(pixels.data(), w, h, w * 4, &out);
  std::vector<uint8_t> bytes(out, out + size);
  WebPFree(out);
  return bytes;
}

// Each test gets its own temporary folder named after the test, so runs never share files. The
// folder holds photos/older and a template player.scr whose bytes start with MZ.
class SspackFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("sspack_folder_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removes what an earlier interrupted run may have left before the folders are made again.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "photos" / "older");
    put("player.scr", {'M', 'Z', 1, 2, 3});
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Paths are relative to the fixture folder. The parent folders must already exist, because the
  // ofstream creates none.
  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  // Runs init on the photos folder with std::nullopt as the second argument and the fixture's
  // template. Whatever init reports goes to notes.
  fs::path init(std::ostream& notes) { return initManifest(dir_ / "photos", std::nullopt, dir_ / "player.scr", notes); }
  // Gives the SspackError message, or an empty string when the build succeeds. Any other exception
  // type escapes and fails the test.
  std::string buildError(const fs::path& manifest, const BuildOptions& options, std::ostream& warnings) {
    try {
      buildScreenSaver(manifest, dir_ / "out.scr", options, warnings);
    } catch (const SspackError& e) {
      return e.what();
    }
    return "";
  }

  fs::path dir_;
};

}  // namespace

// Of the five files, the .txt is dropped and older/d.jpg stays out because it is in a subfolder.
// The upper-case .AVI is kept, which gives three items in name order: a_icon.png, b_beach.jpg,
// c_clip.AVI.
TEST_F(SspackFolder, InitAndBuildMakeAScreenSaverOfAFolder) {
  put("photos/b_beach.jpg", jpegOf(64, 48));
  put("photos/a_icon.png", pngOf(16, 16));
  put("photos/c_clip.AVI", {'R', 'I', 'F', 'F'});
  put("photos/notes.txt", {'x'});
  put("photos/older/d.jpg", jpegOf(8, 8));
  std::ostringstream notes;
  const fs::path manifest = init(notes);
  EXPECT_EQ(manifest, dir_ / "photos" / "manifest.json");
  EXPECT_NE(notes.str().find("older: a subfolder"), std::string::npos) << notes.str();

  const auto json = nlohmann::json::parse(std::ifstream(manifest));
  ASSERT_EQ(json["Items"].size(), 3u);
  EXPECT_EQ(json["Items"][0]["File"], "a_icon.png");  // sorted by name
  EXPECT_EQ(json["Items"][2]["File"], "c_clip.AVI");
  // With no title given, the title comes from the folder's name.
  EXPECT_EQ(json["Strings"]["Title"], "photos");
  for (const char* field : {"Seconds", "DisplayOrder", "Stretch", "EffectSpeed", "GradientStyle"})
    EXPECT_TRUE(json["Header"].contains(field)) << field;

  std::ostringstream warnings;
  // Empty options. The summary line must report 3 items and nothing converted, and no line may
  // contain "warning".
  EXPECT_EQ(buildError(manifest, {}, warnings), "");
  EXPECT_EQ(warnings.str().find("warning"), std::string::npos) << warnings.str();
  EXPECT_NE(warnings.str().find("out.scr: 3 items, 0 melodies, 0 files converted, a preview picture"),
            std::string::npos)
      << warnings.str();
  auto source = FileByteSource::Open(dir_ / "out.scr");
  ASSERT_TRUE(source);
  const std::optional<Package> package = ReadPackage(*source);
  ASSERT_TRUE(package);
  ASSERT_EQ(package->items.size(), 3u);
  // Items keep the manifest's sorted order, so index 1 is b_beach.jpg.
  EXPECT_EQ(package->items[1].Ext, ".jpg");
  EXPECT_EQ(package->strings[psTitle], "photos");

  // A second init never overwrites the manifest (it may have been edited).
  EXPECT_THROW(init(notes), SspackError);
}

// A folder holding only a .txt is refused, and the message lists accepted extensions such as .jpg.
// A missing folder is refused too. A file whose name is not UTF-8 is skipped with a note.
TEST_F(SspackFolder, InitRefusesAFolderWithoutMediaAndNamesWhatItLeavesOut) {
  put("photos/readme.txt", {'x'});
  std::ostringstream notes;
  try {
    init(notes);
    ADD_FAILURE() << "no error for a folder without media";
  } catch (const SspackError& e) {
    EXPECT_NE(std::string(e.what()).find("no pictures or videos"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(".jpg"), std::string::npos) << e.what();
  }
  EXPECT_THROW(initManifest(dir_ / "nothing", std::nullopt, dir_ / "player.scr", notes), SspackError);
  put("photos/\xff\xfe.jpg", jpegOf(8, 8));  // a name that is not UTF-8 text
  put("photos/ok.jpg", jpegOf(8, 8));
  const fs::path manifest = init(notes);
  EXPECT_NE(notes.str().find("not valid UTF-8"), std::string::npos) << notes.str();
  // The badly named picture is skipped, so only ok.jpg becomes an item.
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(manifest))["Items"].size(), 1u);
}

TEST_F(SspackFolder, AWebpIsConvertedAndADamagedJpegIsReportedAtBuildTime) {
  std::vector<uint8_t> damaged = jpegOf(64, 64);
  // Half of the JPEG's bytes remain, so the file opens but does not decode.
  damaged.resize(damaged.size() / 2);  // cut off, as a failed copy leaves it
  put("photos/damaged.jpg", damaged);
  put("photos/still.webp", webpOf(20, 10));
  put("photos/good.png", pngOf(20, 10));
  put("m.json", {});
  // This write replaces the empty m.json. The item order makes damaged.jpg Items[0] and still.webp
  // Items[2].
  std::ofstream(dir_ / "m.json") << R"({"Template": "player.scr", "Items": ["photos/damaged.jpg", "photos/good.png",
                                       "photos/still.webp"]})";
  // The WebP becomes a PNG item (it was stored without loss); --convert-webp, which asked for that
  // before it was the rule, is still accepted. The damaged JPEG is a warning, and with --strict an error.
  for (const BuildOptions& options : {BuildOptions{}, BuildOptions{.convertWebp = true}}) {
    // Both option sets must give the same result: a successful build, a warning naming Items[0],
    // and the WebP stored with the .png extension.
    std::ostringstream converted;
    EXPECT_EQ(buildError(dir_ / "m.json", options, converted), "");
    EXPECT_NE(converted.str().find("Items[0] (damaged.jpg): the picture does not decode"), std::string::npos)
        << converted.str();
    auto source = FileByteSource::Open(dir_ / "out.scr");
    ASSERT_TRUE(source);
    const std::optional<Package> package = ReadPackage(*source);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->items[2].Ext, ".png");
  }
  std::ostringstream strict;
  // With strict set, the same damaged picture turns into a build error, and that error names the
  // file.
  const std::string strictError = buildError(dir_ / "m.json", {.strict = true}, strict);
  EXPECT_NE(strictError.find("damaged.jpg"), std::string::npos) << strictError;
}

// The manifest has a template and no Items key at all, and the build must refuse it.
TEST_F(SspackFolder, AManifestWithoutItemsIsAnError) {
  std::ofstream(dir_ / "m.json") << R"({"Template": "player.scr"})";
  std::ostringstream warnings;
  EXPECT_NE(buildError(dir_ / "m.json", {}, warnings).find("no items"), std::string::npos);
}

// listEffects writes one line per effect, 120 lines in all. The numbers are padded to three
// characters, as "  1" and "115" show, followed by two spaces and the name.
TEST(SspackEffects, EveryEffectIsListedWithItsName) {
  std::ostringstream out;
  listEffects(out);
  std::istringstream lines(out.str());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) ++count;
  EXPECT_EQ(count, 120);
  EXPECT_NE(out.str().find("  1  Slide From Up Left\n"), std::string::npos);
  EXPECT_NE(out.str().find("115  Crossfade\n"), std::string::npos);
}
