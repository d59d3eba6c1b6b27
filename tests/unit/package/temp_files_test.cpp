/*
 * Tests how the temporary folder is chosen and how a show's temporary file names are built from
 * that folder, fixed prefixes and extensions taken from the package. ChooseTempFolder is tested as
 * a pure rule with an injected existence check, and GetTempFolder against the real machine.
 * TempFilePath is tested for joining and sanitising names. ShowTempFiles is tested for a complete,
 * duplicate-free list of the files a show may create.
 */
#include "package/temp_files.h"

#include "package/package_reader.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Paths in this test use the native separator, so the rule runs as it would on Windows.
NativePathString P(const std::string& s) {
  NativePathString out;
  // Each '|' in a test string becomes the platform's preferred separator, so one table of paths
  // serves every platform.
  for (char c : s) out.push_back(c == '|' ? std::filesystem::path::preferred_separator : c);
  return out;
}

TEST(TempFolder, ChoosesTempBesideHistoryWhenItExists) {
  struct Case {
    const char* name;
    bool modern;
    std::string history, systemTemp;
    std::set<std::string> existing;
    std::string expected;
  };
  // The sibling is the Temp folder next to the history folder. An empty history path, or one with
  // no separator, falls back to the system temp even when a Temp exists. Every expected result
  // ends in a separator, so C:|Tmp becomes C:|Tmp|.
  const Case cases[] = {
      {"sibling exists", true, "C:|Users|u|History", "C:|Tmp|", {"C:|Users|u|Temp"}, "C:|Users|u|Temp|"},
      {"sibling missing", true, "C:|Users|u|History", "C:|Tmp|", {}, "C:|Tmp|"},
      {"no history folder", true, "", "C:|Tmp", {"Temp"}, "C:|Tmp|"},
      {"history without separator", true, "History", "C:|Tmp|", {"Temp"}, "C:|Tmp|"},
      {"older Windows", false, "C:|W|History", "C:|W|Temp", {"C:|W|Temp"}, "C:|W|Temp|"},
  };
  for (const Case& c : cases) {
    std::set<NativePathString> existing;
    for (const auto& e : c.existing) existing.insert(P(e));
    // Existence is answered from the case's own set, so the rule runs without touching the disk.
    auto exists = [&](const NativePathString& p) { return existing.count(p) > 0; };
    EXPECT_EQ(ChooseTempFolder(c.modern, P(c.history), P(c.systemTemp), exists), P(c.expected)) << c.name;
  }
}

TEST(TempFolder, MachineFolderEndsWithSeparatorAndExists) {
  // This asks the real system, so only the shape of the result can be checked.
  const NativePathString folder = GetTempFolder().native();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), std::filesystem::path::preferred_separator);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(TempFiles, NamesAreFolderPrefixAndExtension) {
  const std::filesystem::path folder(P("T|"));
  EXPECT_EQ(TempFilePath(folder, kItemFilePrefix, ".MPEG").native(), P("T|SSIMG.MPEG"));
  EXPECT_EQ(TempFilePath(folder, kBannerFileName).native(), P("T|SSIMGkk.BMP"));
  EXPECT_EQ(TempFilePath(folder, MaskFileName(0)).native(), P("T|SSMASK.bmp"));
  EXPECT_EQ(TempFilePath(folder, MaskFileName(1)).native(), P("T|SSMASK.png"));
  EXPECT_EQ(TempFilePath(folder, MaskFileName(7)).native(), P("T|SSMASK.gif"));
  // An extension cannot lead out of the folder.
  EXPECT_EQ(TempFilePath(folder, kItemSoundFilePrefix, "/../x").native(), P("T|SSESnd_.._x"));
  EXPECT_EQ(TempFilePath(folder, kItemSoundFilePrefix, "\\..\\x").native(), P("T|SSESnd_.._x"));
  // The colon, the control character, the asterisk and the question mark each become an
  // underscore.
  EXPECT_EQ(TempFilePath(folder, kLogoFilePrefix, "C:\x01*?").native(), P("T|SSLGC____"));
}

TEST(TempFiles, AShowsFilesCoverEveryNameItMayHaveMade) {
  Package p;
  // '.jpg' and '.JPG' count as distinct extensions and must both appear, as SSIMG.jpg and
  // SSIMG.JPG.
  for (const char* ext : {".jpg", ".avi", ".JPG", ".swf"}) p.items.emplace_back().Ext = ext;
  p.sounds.emplace_back().Ext = ".wav";
  p.melodies.emplace_back().Ext = ".mp3";
  // Non-zero packed sizes mark the background and the exit banner as present, so their files are
  // expected.
  p.header.BackgroundPackedSize = 10;
  p.header.BackgroundExt = ".png";
  p.header.ExitBannerPackedSize = 10;
  p.header.ExitBannerExt = ".gif";
  p.header.LogoExt = ".bmp";  // no logo in the package: no logo file
  std::set<NativePathString> names;
  for (const std::filesystem::path& file : ShowTempFiles(std::filesystem::path(P("T|")), p)) {
    // insert reports false for a name already seen, which catches duplicates in the list.
    EXPECT_TRUE(names.insert(file.native()).second) << "listed twice: " << file;
  }
  // Besides one SSIMG file per item extension, the list must hold the fixed names, the three mask
  // names, and SSNEXT and SSWIMG with the .jpg extension.
  for (const char* name : {"SSDATA.DAT", "SSIMG.BMP", "SSIMGkk.BMP", "SSMASK.bmp", "SSMASK.png", "SSMASK.gif",
                           "SSIMG.jpg", "SSIMG.avi", "SSIMG.JPG", "SSIMG.swf", "SSNEXT.jpg", "SSWIMG.jpg", "SSSND.mp3",
                           "SSBG.png", "SSEB.gif"}) {
    EXPECT_TRUE(names.count(P(std::string("T|") + name))) << name;
  }
  EXPECT_TRUE(names.count(P("T|" + std::string(kItemSoundFilePrefix) + ".wav")));
  EXPECT_FALSE(names.count(P("T|SSLG.bmp")));
}

}  // namespace
