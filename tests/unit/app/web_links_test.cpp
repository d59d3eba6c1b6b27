/*
 * Tests quoting in a browser command line, the Program Files folder's trailing backslash, the
 * command-line length limit and the exit banner's bounds.
 */
#include "app/web_links.h"

#include <gtest/gtest.h>

TEST(WebLinks, TheAddressIsOneQuotedArgument) {
  const std::wstring browser = L"C:\\Program Files\\Internet Explorer\\iexplore.exe";
  EXPECT_EQ(BrowserCommandLine(browser, L"http://example.test/"),
            L"\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" \"http://example.test/\"");
  struct Case { const wchar_t* address; const wchar_t* quoted; };
  // Backslashes are doubled only before a quote or at the end, and each quote gets a backslash, so
  // "x\y" passes unchanged.
  for (Case c : {Case{L"a b", L"\"a b\""}, {L"", L"\"\""}, {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
                 {L"C:\\dir\\", L"\"C:\\dir\\\\\""}, {L"a\\\"b", L"\"a\\\\\\\"b\""}, {L"x\\y", L"\"x\\y\""},
                 {L"\" & calc", L"\"\\\" & calc\""}}) {
    EXPECT_EQ(QuoteArgument(c.address), c.quoted) << c.address;
  }
}

TEST(WebLinks, ProgramFilesFolderEndsWithABackslash) {
  EXPECT_EQ(ProgramFilesFolder(L"C:\\Program Files"), L"C:\\Program Files\\");
  EXPECT_EQ(ProgramFilesFolder(L"C:\\Program Files\\"), L"C:\\Program Files\\");
  // A backslash is added only when missing, so an empty folder becomes a lone backslash.
  EXPECT_EQ(ProgramFilesFolder(L""), L"\\");
}

TEST(WebLinks, CommandLinesUpToFiveHundredTwelveCharactersRun) {
  // "C:\b.exe" in quotes, a blank, the quoted address: 13 characters around the address.
  const std::wstring browser = L"C:\\b.exe";
  const std::wstring longest = BrowserCommandLine(browser, std::wstring(512 - 13, L'x'));
  ASSERT_EQ(longest.size(), 512u);
  EXPECT_TRUE(FitsRunCommandLine(longest));
  // One more character makes 513, over the limit.
  EXPECT_FALSE(FitsRunCommandLine(BrowserCommandLine(browser, std::wstring(512 - 12, L'x'))));
}

TEST(ExitBanner, CentredByIntegerHalvingAndFittedWhenTooLarge) {
  EXPECT_EQ(ExitBannerBounds(1024, 768, 400, 300), (Rect{312, 234, 712, 534}));
  // (1024 - 401) / 2 = 311 and (768 - 301) / 2 = 233; the right and bottom edges add the full
  // size.
  EXPECT_EQ(ExitBannerBounds(1024, 768, 401, 301), (Rect{311, 233, 712, 534}));
  EXPECT_EQ(ExitBannerBounds(1024, 768, 1024, 768), (Rect{0, 0, 1024, 768}));
  // Too large, 2048 by 512 is halved to 1024 by 256 and centred, with top (768 - 256) / 2 = 256.
  // The last case halves 100 by 1200 to 50 by 600, with left 375.
  EXPECT_EQ(ExitBannerBounds(1024, 768, 2048, 512), (Rect{0, 256, 1024, 512}));
  EXPECT_EQ(ExitBannerBounds(800, 600, 100, 1200), (Rect{375, 0, 425, 600}));
}
