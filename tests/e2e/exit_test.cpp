// How the show ends: a mouse move of more than five pixels from where the pointer was when the
// show appeared, Escape, or any key, each as the exit conditions in force say. Values stored
// under the package's title override its defaults. A show that ends leaves no item file behind.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e_packages.h"
#include "input_driver.h"
#include "player_process.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

const e2e::PackageSpec& kPackage = e2e::kExit;

// The folders the player may extract items to: the "Temp" beside the History folder, else the
// system's temporary folder.
std::vector<std::wstring> temporaryFolders() {
  std::vector<std::wstring> folders;
  wchar_t path[MAX_PATH + 1] = {};
  if (DWORD n = GetTempPathW(MAX_PATH + 1, path); n > 0 && n <= MAX_PATH) folders.emplace_back(path, n);
  if (SHGetFolderPathW(nullptr, CSIDL_HISTORY, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK) {
    std::wstring history = path;
    folders.push_back(history.substr(0, history.find_last_of(L'\\') + 1) + L"Temp\\");
  }
  return folders;
}

// The temporary item files (SSIMG*) in those folders.
std::vector<std::wstring> itemFiles() {
  std::vector<std::wstring> files;
  for (const std::wstring& folder : temporaryFolders()) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"SSIMG*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do files.push_back(folder + found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  return files;
}

void removeItemFiles() {
  for (const std::wstring& file : itemFiles()) DeleteFileW(file.c_str());
}

// The show started with the pointer resting at `pointer`, once its window shows.
class Show {
 public:
  explicit Show(POINT pointer) {
    removeItemFiles();
    placePointer(pointer);
    pollUntil([&] {
      POINT at{};
      return GetCursorPos(&at) && at.x == pointer.x && at.y == pointer.y;
    }, 5000);
    run_.emplace(PlayerUnderTest::package(kPackage.name).path, L"/s");
    // The first item is on screen once a corner shows the package's background.
    const COLORREF background = RGB(kPackage.backColor.r, kPackage.backColor.g, kPackage.backColor.b);
    shown_ = run_->waitForVisibleWindow() && pollUntil([&] { return screenPixel(4, 4) == background; }, 10000);
  }

  bool shown() const { return shown_; }

  // Input that must not end the show: the player is still there after a while.
  void expectGoesOn(const char* after) const {
    EXPECT_FALSE(run_->waitForExit(1500).has_value()) << "the show ended after " << after;
  }

  // Input that ends the show: a clean exit without temporary item files.
  void expectEnds(const char* after) const {
    auto code = run_->waitForExit(10000);
    ASSERT_TRUE(code.has_value()) << "the show did not end after " << after;
    EXPECT_EQ(*code, 0u);
    EXPECT_TRUE(pollUntil([&] { return run_->allWindows().empty(); }, 5000)) << "windows left behind";
    const std::vector<std::wstring> left = itemFiles();
    EXPECT_TRUE(left.empty()) << "temporary item files left: " << testing::PrintToString(left);
  }

 private:
  std::optional<PlayerProcess> run_;
  bool shown_ = false;
};

POINT offset(POINT p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

}  // namespace

// Small moves add up from where the pointer was at the start: five pixels on both axes are not
// enough, six on one axis are.
struct MouseCase {
  const char* name;
  int sign;    // direction of the drift
  bool alongX; // the axis that reaches six
};

class MouseMove : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseMove, EndsTheShowOnlyBeyondFivePixels) {
  SettingsKey key(kPackage.title);
  const POINT start{400, 300};
  Show show(start);
  ASSERT_TRUE(show.shown()) << "the show did not start";
  const int s = GetParam().sign;

  movePointerTo(offset(start, 2 * s, 3 * s));
  movePointerTo(offset(start, 5 * s, 5 * s));
  show.expectGoesOn("a move of 5 pixels");
  movePointerTo(GetParam().alongX ? offset(start, 6 * s, 5 * s) : offset(start, 5 * s, 6 * s));
  show.expectEnds("a move of 6 pixels");
}

INSTANTIATE_TEST_SUITE_P(Directions, MouseMove,
                         testing::Values(MouseCase{"RightAlongX", 1, true}, MouseCase{"UpAlongY", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys against the exit conditions in force. The package has keyboard exit off; a stored value
// switches it on. Mouse moves are off, so the pointer plays no part.
struct KeyCase {
  const char* name;
  bool keyboardExitStored;
  WORD key;
  bool ends;
};

class KeyPress : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyPress, EndsTheShowAsTheExitConditionsSay) {
  SettingsKey key(kPackage.title);
  key.setNumber(L"ExitMouseMove", 0);
  key.setNumber(L"ExitMouseButton", 0);
  if (GetParam().keyboardExitStored) key.setNumber(L"ExitKeyboard", 1);
  Show show({300, 200});
  ASSERT_TRUE(show.shown()) << "the show did not start";

  pressKey(GetParam().key);
  if (GetParam().ends) {
    show.expectEnds(GetParam().name);
  } else {
    show.expectGoesOn(GetParam().name);
    pressKey(VK_ESCAPE);  // the player does see keys: Escape still ends it
    show.expectEnds("Escape");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPress,
                         testing::Values(KeyCase{"EscapeWithOnlyEscapeOn", false, VK_ESCAPE, true},
                                         KeyCase{"LetterWithKeyboardOff", false, 'A', false},
                                         KeyCase{"SpaceWithKeyboardOff", false, VK_SPACE, false},
                                         KeyCase{"LetterWithKeyboardStoredOn", true, 'A', true}),
                         [](const auto& info) { return std::string(info.param.name); });
