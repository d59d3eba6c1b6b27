/*
 * Tests the caption translation table parsed from text in which a line holding the section name
 * opens the section and key=value lines follow it. Translate returns the value stored for a
 * caption, or the caption itself when there is no entry.
 */
#include "settings/interface_texts.h"

#include <gtest/gtest.h>

namespace {
const char* kSection = "Screen Saver";
}

TEST(InterfaceTexts, UnparsedTextsReturnTheirInput) {
  InterfaceTexts none;
  EXPECT_EQ(none.Translate("About"), "About");
  EXPECT_EQ(ParseInterfaceTexts("", kSection).Translate("Close"), "Close");
}

TEST(InterfaceTexts, EntriesOfTheScreenSaverSectionReplaceCaptions) {
  // Only entries after the named section line count; captions without an entry come back
  // unchanged.
  auto t = ParseInterfaceTexts("Screen Saver\r\nAbout=Info\r\nClose=Done", kSection);
  EXPECT_EQ(t.Translate("About"), "Info");
  EXPECT_EQ(t.Translate("Close"), "Done");
  EXPECT_EQ(t.Translate("General"), "General");
}

TEST(InterfaceTexts, LinesEndAtCrLfLoneCrOrLoneLf) {
  auto t = ParseInterfaceTexts("Screen Saver\rA=1\nB=2\r\nC=3\n", kSection);
  // The final LF after C=3 adds no empty entry, and keys and values keep their file order.
  EXPECT_EQ(t.keys(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(t.values(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(InterfaceTexts, OnlyTheExactSectionCounts) {
  struct Case { const char* text; const char* expected; };
  // The section line must match the name exactly, with no brackets, case change or leading blank.
  // Any other line without '=', empty lines included, ends the section, and entries are read again
  // each time the name reappears.
  for (Case c : {
           Case{"Fast=Before any section\nScreen Saver\nSpeed=x", "Fast"},
           {"[Screen Saver]\nFast=Quick", "Fast"},
           {"screen saver\nFast=Quick", "Fast"},
           {" Screen Saver\nFast=Quick", "Fast"},
           {"Screen Saver\nOther\nFast=Quick", "Fast"},
           {"Screen Saver\n\nFast=Quick", "Fast"},  // an empty line is a section line too
           {"Other\nFast=No\nScreen Saver\nFast=Quick", "Quick"},
           {"Screen Saver\nA=1\nOther\nB=2\nScreen Saver\nFast=Again", "Again"},
       }) {
    EXPECT_EQ(ParseInterfaceTexts(c.text, kSection).Translate("Fast"), c.expected) << c.text;
  }
}

TEST(InterfaceTexts, KeySplitsAtFirstEqualsAndNothingIsTrimmed) {
  // Only the first '=' splits, so 'a=b' is a value; blanks around key and value are kept, so the
  // key is ' Fast ', not 'Fast'.
  auto t = ParseInterfaceTexts("Screen Saver\nSpeed=a=b\n Fast = Quick \n=empty key\nSmooth=", kSection);
  EXPECT_EQ(t.Translate("Speed"), "a=b");
  EXPECT_EQ(t.Translate(" Fast "), " Quick ");
  EXPECT_EQ(t.Translate("Fast"), "Fast");
  // An empty key and an empty value are both kept as entries.
  EXPECT_EQ(t.Translate(""), "empty key");
  EXPECT_EQ(t.Translate("Smooth"), "");
}

TEST(InterfaceTexts, KeysAreCaseSensitiveAndFirstMatchWins) {
  auto t = ParseInterfaceTexts("Screen Saver\n&mute sounds=Quiet\nFast=First\nFast=Second", kSection);
  // Keys differ by case, so '&mute sounds' does not match '&Mute sounds'; of two Fast entries, the
  // first is used.
  EXPECT_EQ(t.Translate("&Mute sounds"), "&Mute sounds");
  EXPECT_EQ(t.Translate("Fast"), "First");
}

TEST(InterfaceTexts, Code13StandsForALineBreak) {
  auto t = ParseInterfaceTexts("Screen Saver\nSmooth=Very#13smooth\nTwo#13lines=One line", kSection);
  EXPECT_EQ(t.Translate("Smooth"), "Very\r\nsmooth");
  // #13 becomes CR LF in both keys and values, and a caption written in either form finds the
  // entry.
  EXPECT_EQ(t.Translate("Two\r\nlines"), "One line");
  EXPECT_EQ(t.Translate("Two#13lines"), "One line");
}
