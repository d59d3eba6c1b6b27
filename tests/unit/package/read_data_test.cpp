/*
 * Tests for ReadData, which reads the package from a ByteSource or a path and calls the
 * ReadDataHooks steps in a fixed order. In show mode it reads the tables and then the background,
 * logo and playlist; in configuration mode it shows the banner and stops after the title.
 * RecordingHooks logs each step, with details after ':', and can make the step whose key matches
 * fail or throw. The tests check the order of calls, which errors are ignored, and the single
 * failure message, whose caption depends on how far reading got.
 */
#include "package/read_data.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "package_fixture.h"

namespace {

// Records the order of the steps and can make one of them fail or throw.
class RecordingHooks final : public ReadDataHooks {
 public:
  std::vector<std::string> calls;
  std::string failAt, throwAt;
  std::vector<ReadFailureMessage> failures;
  // 99 is a sentinel; any other value shows that PaintBackground ran.
  size_t itemsSeenByBackground = 99;

  void ShowPanelBanner(const Package&) override { Step("banner"); }
  void ApplyInterfaceTexts(const std::string& texts) override { Step("texts:" + texts); }
  bool ReadStoredSettings(Package& p) override {
    // Overwrites the package's value so the test can see that stored settings take precedence.
    p.header.Seconds = 42;  // a stored value over the package default
    return Step("settings");
  }
  void ApplySettingsAndTitle(const Package&) override { Step("title"); }
  void PrepareWindowColors(Package&) override { Step("colors"); }
  std::filesystem::path TempFolder() override {
    Step("temp");
    return "tmp/";
  }
  bool PaintBackground(const Package& p, const std::filesystem::path& folder) override {
    itemsSeenByBackground = p.items.size();
    return Step("background:" + folder.string());
  }
  void LoadLogo(const Package&) override { Step("logo"); }
  void ApplyPlaylist(Package& p) override { Step("playlist:" + std::to_string(p.melodies.size())); }
  void ForcePresentationExits(Package&) override { Step("presentation"); }
  void ReportFailure(const ReadFailureMessage& m) override { failures.push_back(m); }

 private:
  bool Step(const std::string& name) {
    calls.push_back(name);
    // When there is no ':', find returns npos and the key is the whole name.
    const std::string key = name.substr(0, name.find(':'));
    // throwAt is checked first, so a step named in both throws rather than returning false.
    if (key == throwAt) throw std::runtime_error(key);
    return key != failAt;
  }
};

class ReadDataTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> file = WithTemplate(WritePackage(FullContent()));
  Package package;
  RecordingHooks hooks;

  bool Run(bool configMode, bool presentation = false) {
    MemoryByteSource source(file);
    return ReadData(source, {configMode, presentation}, package, hooks);
  }
};

TEST_F(ReadDataTest, ShowRunsEveryStepInOrder) {
  ASSERT_TRUE(Run(false));
  // The fixture stores "string i" at every index, so the texts step receives string 17 of the
  // package.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"texts:string 17", "settings", "title", "colors", "temp",
                                                   "background:tmp/", "logo", "playlist:2"}));
  EXPECT_EQ(hooks.itemsSeenByBackground, 2u);  // the tables are read before the background
  EXPECT_EQ(package.header.Seconds, 42);
  EXPECT_EQ(package.items.size(), 2u);
  EXPECT_EQ(package.strings[psTitle], "Test Show");
  EXPECT_TRUE(hooks.failures.empty());
}

TEST_F(ReadDataTest, ConfigurationShowsTheBannerAndReadsNoTables) {
  ASSERT_TRUE(Run(true));
  // Configuration mode stops after the title: no colours, temp folder, background, logo or
  // playlist.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"banner", "texts:string 17", "settings", "title"}));
  EXPECT_TRUE(package.items.empty());
  EXPECT_TRUE(package.melodies.empty());
}

TEST_F(ReadDataTest, PresentationForcesItsExitsAfterReading) {
  ASSERT_TRUE(Run(false, true));
  EXPECT_EQ(hooks.calls.back(), "presentation");
}

TEST_F(ReadDataTest, BannerAndLogoErrorsAreIgnored) {
  hooks.throwAt = "banner";
  // An exception from the banner or the logo step is swallowed: ReadData still succeeds and
  // reports nothing.
  EXPECT_TRUE(Run(true));
  hooks.throwAt = "logo";
  EXPECT_TRUE(Run(false));
  EXPECT_TRUE(hooks.failures.empty());
}

TEST_F(ReadDataTest, FailureCaptionIsTheStartupTitleUntilTheTitleIsApplied) {
  struct Case {
    std::string failAt, throwAt, caption;
  };
  // Settings and texts come before the title step, so their failures carry "Screen Saver".
  // Background, playlist and colours come after it, so theirs carry the package title "Test Show".
  for (const Case& c : {Case{"settings", "", "Screen Saver"}, Case{"", "texts", "Screen Saver"},
                        Case{"background", "", "Test Show"}, Case{"", "playlist", "Test Show"},
                        Case{"", "colors", "Test Show"}}) {
    RecordingHooks h;
    h.failAt = c.failAt;
    h.throwAt = c.throwAt;
    MemoryByteSource source(file);
    Package p;
    EXPECT_FALSE(ReadData(source, {false, false}, p, h));
    ASSERT_EQ(h.failures.size(), 1u) << c.failAt << c.throwAt;
    EXPECT_EQ(h.failures[0].caption, c.caption) << c.failAt << c.throwAt;
    EXPECT_EQ(h.failures[0].text,
              "The screen saver can not run because of one of the following reasons:\r\n\r\n"
              "* The file is corrupted\r\n* Your computer is out of resources\r\n* Windows error");
    EXPECT_EQ(h.failures[0].icon, MessageIcon::Error);
  }
}

TEST_F(ReadDataTest, BareTemplateAndDamagedPackageFailInBothFlavours) {
  std::vector<uint8_t> bareTemplate = Pattern(5000, 1);
  std::vector<uint8_t> badCount = file;
  // 1000 items cannot fit in the item table, so reading the tables must fail.
  PutI32(badCount, HeaderFieldAt(badCount, header_offset::ItemCount), 1000);
  for (bool configMode : {false, true}) {
    for (const std::vector<uint8_t>* bytes : {&bareTemplate, &badCount}) {
      // A count that does not fit its table only matters where the tables are read.
      if (bytes == &badCount && configMode) continue;
      RecordingHooks h;
      MemoryByteSource source(*bytes);
      Package p;
      EXPECT_FALSE(ReadData(source, {configMode, false}, p, h));
      EXPECT_EQ(h.failures.size(), 1u);
    }
  }
  // The panel of a damaged package fails too when its strings are damaged.
  std::vector<uint8_t> shortened(file.begin() + 1234 + 2000, file.end());
  RecordingHooks h;
  MemoryByteSource source(shortened);
  Package p;
  EXPECT_FALSE(ReadData(source, {true, false}, p, h));
  EXPECT_EQ(h.failures.size(), 1u);
}

TEST_F(ReadDataTest, MissingOwnFileFails) {
  // The path overload fails on a missing file before any package is read, so the caption is still
  // the startup one.
  EXPECT_FALSE(ReadData(std::filesystem::path("/nonexistent/saver.scr"), {false, false}, package, hooks));
  ASSERT_EQ(hooks.failures.size(), 1u);
  EXPECT_EQ(hooks.failures[0].caption, "Screen Saver");
}

}  // namespace
