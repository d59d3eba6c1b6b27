// Flash items played through a movie control that the package carries: our own test control
// (tests/e2e/movie_control), loaded by the player for itself alone. The control writes what it
// receives into a log file with the tick count, which tells when a movie started and stopped.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "colours.h"
#include "e2e_packages.h"
#include "input_driver.h"
#include "movie_control_ids.h"
#include "player_process.h"
#include "screen_capture.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

std::wstring tempFolder() {
  wchar_t path[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, path);
  return std::wstring(path, n);
}

// The file the movies are played from; the close sequence deletes it with the show's other files.
bool movieFileLeft() { return GetFileAttributesW((tempFolder() + L"SSIMG.swf").c_str()) != INVALID_FILE_ATTRIBUTES; }

struct Event {
  unsigned long long tick;
  std::string what, detail;
};

// The test control's log for one run: named to the player through the environment, which the
// player inherits.
class ControlLog {
 public:
  explicit ControlLog(bool menuForcedOn = false) : path_(tempFolder() + L"sss-movie-control.log") {
    DeleteFileW(path_.c_str());
    SetEnvironmentVariableW(L"SSS_TEST_CONTROL_LOG", path_.c_str());
    SetEnvironmentVariableW(L"SSS_TEST_CONTROL_MENU", menuForcedOn ? L"1" : nullptr);
  }
  // A movie's temporary file left by a failed test must not trouble the next one.
  ~ControlLog() {
    SetEnvironmentVariableW(L"SSS_TEST_CONTROL_LOG", nullptr);
    SetEnvironmentVariableW(L"SSS_TEST_CONTROL_MENU", nullptr);
    DeleteFileW((tempFolder() + L"SSIMG.swf").c_str());
  }
  ControlLog(const ControlLog&) = delete;
  ControlLog& operator=(const ControlLog&) = delete;

  std::vector<Event> events() const {
    std::vector<Event> events;
    std::ifstream in(path_.c_str());
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      Event e;
      fields >> e.tick >> e.what;
      std::getline(fields >> std::ws, e.detail);
      if (!e.what.empty()) events.push_back(e);
    }
    return events;
  }
  // The `n`th event called `what` (from 0), once it has come.
  std::optional<Event> nth(const std::string& what, int n) const {
    for (const Event& e : events())
      if (e.what == what && n-- == 0) return e;
    return std::nullopt;
  }
  std::optional<Event> waitFor(const std::string& what, int n, DWORD timeoutMs) const {
    std::optional<Event> found;
    pollUntil([&] { return (found = nth(what, n)).has_value(); }, timeoutMs);
    return found;
  }
  // The first event called `what` after tick `after`.
  std::optional<Event> firstAfter(const std::string& what, unsigned long long after) const {
    for (const Event& e : events())
      if (e.what == what && e.tick >= after) return e;
    return std::nullopt;
  }
  std::optional<Event> waitAfter(const std::string& what, unsigned long long after, DWORD timeoutMs) const {
    std::optional<Event> found;
    pollUntil([&] { return (found = firstAfter(what, after)).has_value(); }, timeoutMs);
    return found;
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const Event& e : events()) n += e.what == what;
    return n;
  }

 private:
  std::wstring path_;
};

// Where the player copies the control for itself: the user's own local application data.
std::wstring controlCopyOf(DWORD processId) {
  PWSTR folder = nullptr;
  std::wstring path;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder)))
    path = std::wstring(folder) + L"\\Vistamoor\\Flash player\\SWFLASH-" + std::to_wstring(processId) + L".OCX";
  CoTaskMemFree(folder);
  return path;
}

bool fileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool classRegistered() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{D27CDB6E-AE6D-11CF-96B8-444553540000}", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

bool isSquareColour(COLORREF c) { return c == testcontrol::kSquareColour0 || c == testcontrol::kSquareColour1; }

// The control's checkerboard fills `panel` exactly: a grid of points inside matches the squares
// counted from the panel's corner, and the pixels just outside each edge are something else.
// Polled: a slow machine paints the pattern in strips, so one look may catch it half drawn.
void expectCheckerboardAt(const RECT& panel) {
  int wrong = 0;
  std::string first;
  auto expect = [&](const ScreenShot& shot, int x, int y, bool inside) {
    const COLORREF c = shot.at(x, y);
    const int square = ((x - panel.left) / testcontrol::kSquareSize + (y - panel.top) / testcontrol::kSquareSize) % 2;
    const bool ok = inside ? c == (square ? testcontrol::kSquareColour1 : testcontrol::kSquareColour0) : !isSquareColour(c);
    if (!ok && wrong++ < 5) first += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  };
  pollUntil([&] {
    const ScreenShot shot;
    wrong = 0;
    first.clear();
    for (int y = panel.top; y < panel.bottom; y += 13)
      for (int x = panel.left; x < panel.right; x += 13) expect(shot, x, y, true);
    for (int x : {panel.left, panel.right - 1})
      for (int y : {panel.top, panel.bottom - 1}) expect(shot, x, y, true);
    const int midX = (panel.left + panel.right) / 2, midY = (panel.top + panel.bottom) / 2;
    expect(shot, panel.left - 1, midY, false), expect(shot, panel.right, midY, false);
    expect(shot, midX, panel.top - 1, false), expect(shot, midX, panel.bottom, false);
    return wrong == 0;
  }, 1000);
  EXPECT_EQ(wrong, 0) << "checkerboard not at (" << panel.left << "," << panel.top << "," << panel.right << ","
                      << panel.bottom << "):" << first;
}

// The lines of the player's handle log (item, then one count per kind).
std::vector<std::string> readLines(const std::wstring& path) {
  std::vector<std::string> lines;
  std::ifstream in(path.c_str());
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

BOOL CALLBACK appendStaticText(HWND child, LPARAM param) {
  wchar_t className[32], buffer[512];
  GetClassNameW(child, className, 32);
  if (_wcsicmp(className, L"Static") == 0 && GetWindowTextW(child, buffer, 512) > 0)
    *reinterpret_cast<std::wstring*>(param) += buffer;
  return TRUE;
}

// The texts of a message box's static controls.
std::wstring messageTextOf(HWND box) {
  std::wstring text;
  EnumChildWindows(box, appendStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

}  // namespace

TEST(Flash, MoviesPlayInTheirPanelAndEndTheirItemsFromThePackagesControl) {
  const e2e::PackageSpec& p = e2e::kFlash;
  SettingsKey key(p.title);
  ControlLog log;
  const std::wstring handleLog = tempFolder() + L"sss-flash-handles.log";
  DeleteFileW(handleLog.c_str());
  SetEnvironmentVariableW(L"SSS_RESOURCE_LOG", handleLog.c_str());
  PlayerProcess run(PlayerUnderTest::package(p.name).path, L"/s");
  SetEnvironmentVariableW(L"SSS_RESOURCE_LOG", nullptr);
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";

  // The first movie: 550 x 400 pixels, under size code 2 centred at its size plus one.
  const std::optional<Event> play = log.waitFor("play", 0, 20000);
  ASSERT_TRUE(play) << "no movie was played";
  EXPECT_EQ(play->detail, "1500");
  EXPECT_TRUE(fileExists(controlCopyOf(run.id()))) << "the control is not in the user's own folder";
  const std::optional<Event> movie = log.nth("movie", 0);
  ASSERT_TRUE(movie);
  EXPECT_NE(movie->detail.find("SSIMG."), std::string::npos) << movie->detail;
  EXPECT_TRUE(log.nth("menu", 1) && log.nth("menu", 1)->detail == "0") << "the movie's menu was not switched off";
  const RECT screen = screenRect();
  const RECT panel{screen.right / 2 - 551 / 2, screen.bottom / 2 - 401 / 2, 0, 0};
  const RECT expected{panel.left, panel.top, panel.left + 551, panel.top + 401};
  ASSERT_TRUE(pollUntil([&] { return isSquareColour(screenPixel(expected.left + 3, expected.top + 3)); }, 1200))
      << "the control's pattern did not show while the movie played";
  expectCheckerboardAt(expected);

  // -1: the show moves on within the Flash timer's 100 ms and a tick of the movie's end.
  const std::optional<Event> stop = log.waitAfter("stop", play->tick, 10000);
  ASSERT_TRUE(stop) << "the first movie was never stopped";
  const long long afterEnd = static_cast<long long>(stop->tick - (play->tick + 1500));
  EXPECT_GE(afterEnd, 0) << "stopped before the movie's end";
  EXPECT_LE(afterEnd, 100 + 16 + 250) << "ms between the movie's end and the next item";
  std::printf("movie end to stop: %lld ms\n", afterEnd);

  // The second movie runs 30 s; its Duration of 2 s moves the show on.
  const std::optional<Event> longPlay = log.waitFor("play", 1, 10000);
  ASSERT_TRUE(longPlay) << "the second movie was not played";
  EXPECT_EQ(longPlay->detail, "30000");
  const std::optional<Event> longStop = log.waitAfter("stop", longPlay->tick, 10000);
  ASSERT_TRUE(longStop) << "the second movie was never stopped";
  const long long shown = static_cast<long long>(longStop->tick - longPlay->tick);
  EXPECT_GE(shown, 1950);
  EXPECT_LE(shown, 2600);
  std::printf("movie of 30 s with Duration 2: stopped after %lld ms\n", shown);
  const COLORREF green = colorOf(p.pictures[0].colour);
  EXPECT_TRUE(pollUntil([&] { return screenPixel(screen.right / 2, screen.bottom / 2) == green; }, 5000))
      << "the picture did not come back after the movies";

  // A second round through both movies: the handle counts before each item repeat those of the
  // first round, so no control, window, site or library is left behind.
  const std::optional<Event> lastPlay = log.waitFor("play", 3, 20000);
  ASSERT_TRUE(lastPlay) << "the second round did not come";
  ASSERT_TRUE(log.waitAfter("stop", lastPlay->tick, 10000));
  run.closeWindows();
  ASSERT_TRUE(run.waitForExit().has_value());
  EXPECT_FALSE(movieFileLeft()) << "the movie's temporary file was left behind";
  std::map<std::string, std::vector<std::string>> byItem;
  for (const std::string& line : readLines(handleLog)) byItem[line.substr(0, line.find(' '))].push_back(line);
  for (const auto& [item, lines] : byItem)
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i], lines[0]) << "item " << item << ", round " << i;
  EXPECT_GE(byItem["1"].size(), 2u);

  // Nothing outside the user's own folders or the screen saver's key: no registration, no copy
  // in the system directory, and the user's copy is gone with the program.
  EXPECT_FALSE(classRegistered());
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_FALSE(fileExists(std::wstring(system) + L"\\SWFLASH.OCX"));
  EXPECT_FALSE(fileExists(controlCopyOf(run.id())));
  EXPECT_EQ(log.count("create"), log.count("destroyed")) << "a control object outlived the program";
}

// -2: the movie's end is not watched, so only input ends it; a right-click reaches the control
// only while its Menu property reads true.
TEST(Flash, AMovieWhoseEndIsNotWatchedStaysAndRightClicksFollowItsMenu) {
  const e2e::PackageSpec& p = e2e::kFlashHeld;
  for (bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "Menu reads true" : "Menu false");
    SettingsKey key(p.title);
    ControlLog log(menu);
    const RECT screen = screenRect();
    const POINT centre{screen.right / 2, screen.bottom / 2};
    placePointer({0, 0});
    PlayerProcess run(PlayerUnderTest::package(p.name).path, L"/s");
    ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
    const std::optional<Event> play = log.waitFor("play", 0, 20000);
    ASSERT_TRUE(play) << "no movie was played";
    ASSERT_TRUE(pollUntil([&] { return isSquareColour(screenPixel(centre.x, centre.y)); }, 3000));

    rightClickAt(centre);
    const bool received = pollUntil([&] { return log.count("rbuttondown") > 0; }, menu ? 5000 : 1500);
    EXPECT_EQ(received, menu);

    // Past the movie's 1 s and the package's 2 s display time, the movie still stands.
    pollUntil([&] { return GetTickCount64() > play->tick + 3500; }, 6000);
    EXPECT_FALSE(log.firstAfter("stop", play->tick)) << "the show moved on by itself";
    EXPECT_TRUE(isSquareColour(screenPixel(centre.x, centre.y)));

    pressKey(VK_ESCAPE);
    EXPECT_TRUE(run.waitForExit().has_value()) << "Escape did not end the show";
    EXPECT_FALSE(movieFileLeft()) << "the movie's temporary file was left behind";
  }
}

// Without a control anywhere our own player plays the movies (their one colour, the background
// colour they set), and the picture comes again after them.
TEST(Flash, WithoutAControlAnywhereOurOwnPlayerPlaysTheMovies) {
  const e2e::PackageSpec& p = e2e::kFlashBare;
  SettingsKey key(p.title);
  ControlLog log;
  PlayerProcess run(PlayerUnderTest::package(p.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  const POINT centre{screen.right / 2, screen.bottom / 2};
  const COLORREF green = colorOf(p.pictures[0].colour);
  const COLORREF background = RGB(p.backColor.r, p.backColor.g, p.backColor.b);
  const COLORREF movie = RGB(0x20, 0x20, 0x20);  // the fixture movies' SetBackgroundColor
  ASSERT_TRUE(pollUntil([&] { return screenPixel(centre.x, centre.y) == green; })) << "the picture did not come";
  ASSERT_TRUE(pollUntil([&] { return screenPixel(centre.x, centre.y) == movie; }, 6000))
      << "the movies did not play";
  bool onlyKnownColours = true;
  const bool pictureAgain = pollUntil(
      [&] {
        const COLORREF c = screenPixel(centre.x, centre.y);
        onlyKnownColours = onlyKnownColours && (c == green || c == background || c == movie);
        return c == green;
      },
      4 * p.seconds * 1000 + 2000);
  EXPECT_TRUE(pictureAgain) << "the show did not go on past the movies";
  EXPECT_TRUE(onlyKnownColours) << "something else than the picture, the background or the movies showed";
  EXPECT_EQ(log.count("loaded"), 0);
  EXPECT_FALSE(fileExists(controlCopyOf(run.id())));
  EXPECT_EQ(run.visibleWindows().size(), 1u) << "a message showed";
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
  EXPECT_FALSE(movieFileLeft()) << "the movie's temporary file was left behind";
}

// A control section that gives no control: no library, a library without the class factory's
// entry point, a library that imports from one that exists nowhere, a factory that does not create
// the class. The player says so twice and ends. Its copy of the control is gone at the latest once
// the next player has started (Wine keeps a library whose load failed locked until its process ends).
TEST(Flash, AControlSectionThatGivesNoControlEndsWithTheTwoMessages) {
  struct Case {
    const e2e::PackageSpec& package;
    const wchar_t* failingCall;
  };
  std::vector<std::wstring> copies;
  for (const Case& c : {Case{e2e::kFlashBroken, nullptr}, Case{e2e::kFlashNoFactory, nullptr},
                        Case{e2e::kFlashMissingImport, nullptr}, Case{e2e::kFlash, L"CreateInstance"}}) {
    SCOPED_TRACE(c.package.name);
    SettingsKey key(c.package.title);
    SetEnvironmentVariableW(L"SSS_TEST_CONTROL_FAIL", c.failingCall);
    PlayerProcess run(PlayerUnderTest::package(c.package.name).path, L"/s");
    SetEnvironmentVariableW(L"SSS_TEST_CONTROL_FAIL", nullptr);
    for (const wchar_t* text :
         {L"Unable to register Macromedia Shockwave Flash.", L"Unable to find Macromedia Shockwave Flash."}) {
      HWND box = nullptr;
      ASSERT_TRUE(pollUntil(
          [&] {
            for (HWND w : run.visibleWindows())
              if (messageTextOf(w) == text) box = w;
            return box != nullptr;
          },
          20000))
          << "no message box saying " << std::string(text, text + wcslen(text));
      EXPECT_EQ(captionOf(box), L"Screen Saver");
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      pollUntil([&] { return !IsWindow(box); }, 5000);
    }
    EXPECT_TRUE(run.waitForExit().has_value()) << "the player did not end";
    copies.push_back(controlCopyOf(run.id()));
  }
  SettingsKey key(e2e::kFlashBare.title);
  PlayerProcess next(PlayerUnderTest::package(e2e::kFlashBare.name).path, L"/s");
  ASSERT_NE(next.waitForVisibleWindow(), nullptr);
  for (const std::wstring& copy : copies)
    EXPECT_FALSE(fileExists(copy)) << "an unusable copy was left behind: " << std::string(copy.begin(), copy.end());
  next.closeWindows();
  EXPECT_TRUE(next.waitForExit().has_value());
}

// A control that fails every Play: each movie ends as a failed item and the show goes on.
TEST(Flash, AControlThatFailsToPlayDoesNotStopTheShow) {
  const e2e::PackageSpec& p = e2e::kFlash;
  SettingsKey key(p.title);
  ControlLog log;
  SetEnvironmentVariableW(L"SSS_TEST_CONTROL_FAIL", L"Play");
  PlayerProcess run(PlayerUnderTest::package(p.name).path, L"/s");
  SetEnvironmentVariableW(L"SSS_TEST_CONTROL_FAIL", nullptr);
  ASSERT_TRUE(run.waitForVisibleWindow()) << "no show window";
  const RECT screen = screenRect();
  const COLORREF green = colorOf(p.pictures[0].colour);
  // Both movies are tried and the picture comes round again.
  ASSERT_TRUE(log.waitFor("movie", 1, 20000)) << "the second movie was not tried";
  EXPECT_TRUE(pollUntil([&] { return screenPixel(screen.right / 2, screen.bottom / 2) == green; }, 10000))
      << "the show stopped at a failing movie";
  EXPECT_EQ(log.count("play"), 0);
  EXPECT_EQ(run.visibleWindows().size(), 1u) << "a message showed";
  run.closeWindows();
  EXPECT_TRUE(run.waitForExit().has_value());
  EXPECT_FALSE(movieFileLeft()) << "the movie's temporary file was left behind";
  EXPECT_EQ(log.count("create"), log.count("destroyed"));
}
