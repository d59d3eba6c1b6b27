/*
 * Tests parsing of the screensaver command line. It covers splitting the line into arguments,
 * mapping the first parameter to a request, reading the window handle number, and recognising
 * presentation executables by name.
 */
#include "screensaver/command_line.h"

#include <gtest/gtest.h>

using namespace screensaver;

namespace {
// Combines picking the letter and mapping it, so each case checks text against request in one
// step.
Request requestFor(const std::wstring& firstParam) { return requestForLetter(modeLetter(firstParam)); }
}  // namespace

TEST(ModeLetter, SwitchCharacterAndCaseAreIgnored) {
  struct Case { const wchar_t* param; Request expected; };
  // The second character decides, in either case and whatever the first character is, so 'xs'
  // gives MainSaver. 's' alone, the empty string and 's/' have no letter in that place and fall to
  // ConfigBox, as does the unknown letter x.
  for (Case c : {Case{L"/s", Request::MainSaver}, {L"-S", Request::MainSaver}, {L"/saver", Request::MainSaver},
                 {L"xs", Request::MainSaver}, {L"/p", Request::Preview}, {L"/P", Request::Preview},
                 {L"/a", Request::PasswordSetting}, {L"-A", Request::PasswordSetting},
                 {L"/c", Request::ConfigBox}, {L"/c:1234", Request::ConfigBox}, {L"/x", Request::ConfigBox},
                 {L"s", Request::ConfigBox}, {L"", Request::ConfigBox}, {L"s/", Request::ConfigBox}}) {
    // The wide text is narrowed one character per char only for the failure message.
    EXPECT_EQ(requestFor(c.param), c.expected) << std::string(c.param, c.param + wcslen(c.param));
  }
}

TEST(ModeLetter, NonAsciiLettersNeverBecomeProtocolLetters) {
  // U+017F (long s) upper-cases to S in Unicode; the protocol only knows ASCII.
  EXPECT_EQ(requestFor(L"/\u017F"), Request::ConfigBox);
}

TEST(SplitCommandLine, BlanksSeparateAndQuotesGroup) {
  using V = std::vector<std::wstring>;
  EXPECT_EQ(splitCommandLine(L"\"C:\\Program Files\\my saver.scr\" /p 1234"),
            (V{L"C:\\Program Files\\my saver.scr", L"/p", L"1234"}));
  EXPECT_EQ(splitCommandLine(L"  saver.scr\t/c:1234  "), (V{L"saver.scr", L"/c:1234"}));
  // Quotes may open and close inside a word; they are dropped and the blank between them is kept.
  EXPECT_EQ(splitCommandLine(L"a\"b c\"d"), (V{L"ab cd"}));
  // An empty quoted pair still yields an empty argument.
  EXPECT_EQ(splitCommandLine(L"saver.scr \"\""), (V{L"saver.scr", L""}));
  EXPECT_EQ(splitCommandLine(L""), V{});
}

TEST(WindowHandleParam, DecimalIntegersOnly) {
  EXPECT_EQ(windowHandleParam(L"1234"), 1234u);
  EXPECT_EQ(windowHandleParam(L"+7"), 7u);
  EXPECT_EQ(windowHandleParam(L"4294967295"), 0xFFFFFFFFu);
  // Negative values wrap into 32 bits: -1 gives 0xFFFFFFFF and -2147483648 gives 0x80000000.
  EXPECT_EQ(windowHandleParam(L"-1"), 0xFFFFFFFFu);
  EXPECT_EQ(windowHandleParam(L"-2147483648"), 0x80000000u);
  // Rejected inputs: no digits, a lone sign, trailing letters, a hex prefix, a leading blank, and
  // values beyond the unsigned or signed 32-bit range.
  for (const wchar_t* bad : {L"", L"-", L"12a", L"0x10", L" 12", L"4294967296", L"-2147483649", L"99999999999999999999"}) {
    EXPECT_FALSE(windowHandleParam(bad).has_value()) << std::string(bad, bad + wcslen(bad));
  }
}

TEST(PresentationFileName, ExtensionExeInAnyCase) {
  struct Case { const wchar_t* path; bool expected; };
  // Only the last path component's extension counts, compared without case: a folder named dir.exe
  // does not count, while C:.exe does.
  for (Case c : {Case{L"C:\\Shows\\Slides.exe", true}, {L"Slides.EXE", true}, {L"slides.ExE", true},
                 {L"C:\\Windows\\slides.scr", false}, {L"C:\\dir.exe\\slides.scr", false},
                 {L"slides.exe.scr", false}, {L"C:\\dir.exe\\slides", false}, {L"C:.exe", true},
                 {L"slides.exex", false}, {L"", false}}) {
    EXPECT_EQ(isPresentationFileName(c.path), c.expected) << std::string(c.path, c.path + wcslen(c.path));
  }
}
