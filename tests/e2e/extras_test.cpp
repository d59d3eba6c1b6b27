// A package's pictures beside the show: its preview picture, the wallpaper made from the picture on screen with F2,
// and the show's files in the temporary folder, which are all gone when the show has ended.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "colours.h"
#include "e2e_packages.h"
#include "input_driver.h"
#include "player_process.h"
#include "protocol_expectations.h"
#include "screen_capture.h"
#include "settings_key.h"
#include "windows_probe.h"

namespace {

const e2e::PackageSpec& kPackage = e2e::kExtras;

bool closeTo(COLORREF c, e2e::Colour want, int tolerance = 12) { return ::closeTo(c, colorOf(want), tolerance); }

COLORREF screenCentre() {
  const RECT s = screenRect();
  return screenPixel(s.right / 2, s.bottom / 2);
}

std::wstring folderPath(int csidl) {
  wchar_t path[MAX_PATH] = {};
  return SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK ? std::wstring(path) : L"";
}

// The "Temp" folder beside History, made for the test when it does not exist, and the system's
// temporary folder.
class TempBesideHistory {
 public:
  TempBesideHistory() {
    const std::wstring history = folderPath(CSIDL_HISTORY);
    path_ = history.substr(0, history.find_last_of(L'\\') + 1) + L"Temp\\";
    made_ = CreateDirectoryW(path_.c_str(), nullptr) != FALSE;
  }
  ~TempBesideHistory() {
    if (made_) RemoveDirectoryW(path_.c_str());
  }
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
  bool made_ = false;
};

// Files of the show's fixed names in a folder.
std::vector<std::wstring> showFilesIn(const std::wstring& folder) {
  std::vector<std::wstring> found;
  for (const wchar_t* pattern : {L"SSIMG*", L"SSDATA.DAT", L"SSBG*", L"SSLG*", L"SSEB*", L"SSWIMG*", L"SSMASK*", L"SSESnd*", L"SSSND*"}) {
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW((folder + pattern).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) continue;
    do found.push_back(folder + data.cFileName);
    while (FindNextFileW(search, &data));
    FindClose(search);
  }
  return found;
}

std::wstring systemTempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathW(MAX_PATH + 1, path);
  return std::wstring(path, n);
}

// The wallpaper values of "Control Panel\Desktop", put back as they were when the test ends.
class DesktopValues {
 public:
  static constexpr const wchar_t* kNames[] = {L"Wallpaper", L"TileWallpaper", L"WallpaperStyle", L"WallpaperOriginX",
                                              L"WallpaperOriginY"};
  DesktopValues() {
    for (const wchar_t* name : kNames) saved_.push_back(read(name));
  }
  ~DesktopValues() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kNames[i], REG_SZ, saved_[i]->c_str(),
                        static_cast<DWORD>((saved_[i]->size() + 1) * sizeof(wchar_t)));
      else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kNames[i]);
    }
  }
  static std::optional<std::wstring> read(const wchar_t* name) {
    wchar_t text[MAX_PATH * 2] = {};
    DWORD bytes = sizeof(text) - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS) return {};
    return std::wstring(text);
  }

 private:
  static constexpr wchar_t kKey[] = L"Control Panel\\Desktop";
  std::vector<std::optional<std::wstring>> saved_;
};

// Size and the colour at the centre of a 24-bit BMP file.
struct BmpLook {
  int width = 0, height = 0;
  COLORREF centre = 0;
};
std::optional<BmpLook> readBmp(const std::wstring& file) {
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
  const auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
  BmpLook look;
  look.width = static_cast<int>(u32(18));
  look.height = std::abs(static_cast<int>(u32(22)));
  const int bits = bytes[28] | bytes[29] << 8;
  const size_t stride = ((static_cast<size_t>(look.width) * bits / 8) + 3) & ~size_t(3);
  const size_t at = u32(10) + stride * (look.height / 2) + static_cast<size_t>(look.width / 2) * (bits / 8);
  if (bits < 24 || at + 2 >= bytes.size()) return {};
  look.centre = RGB(bytes[at + 2], bytes[at + 1], bytes[at]);
  return look;
}

}  // namespace

TEST(Wallpaper, F2MakesTheJpegOnScreenTheWallpaperAndTheShowGoesOn) {
  SettingsKey key(kPackage.title);
  DesktopValues restore;
  const std::wstring file = folderPath(CSIDL_APPDATA) + L"\\" + std::wstring(kPackage.title, kPackage.title + strlen(kPackage.title)) +
                            L"\\Screen Saver Wallpaper.bmp";
  DeleteFileW(file.c_str());
  PlayerProcess run(PlayerUnderTest::package(kPackage.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow());
  const e2e::Picture& jpeg = kPackage.pictures[0];
  ASSERT_TRUE(pollUntil([&] { return closeTo(screenCentre(), jpeg.colour); }, 10000)) << "the JPEG item is not on screen";

  pressKey(VK_F2);  // keyboard exit is on: neither half of the press may end the show
  EXPECT_FALSE(run.waitForExit(1500).has_value()) << "F2 ended the show";
  ASSERT_TRUE(pollUntil([&] { return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES; }, 5000))
      << "no wallpaper file";
  std::optional<BmpLook> bmp;
  pollUntil([&] { return (bmp = readBmp(file)).has_value(); }, 3000);
  ASSERT_TRUE(bmp.has_value()) << "the wallpaper file is not a BMP";
  EXPECT_EQ(bmp->width, jpeg.width);
  EXPECT_EQ(bmp->height, jpeg.height);
  EXPECT_TRUE(closeTo(bmp->centre, jpeg.colour)) << std::hex << bmp->centre;

  EXPECT_EQ(DesktopValues::read(L"Wallpaper"), file);
  EXPECT_EQ(DesktopValues::read(L"WallpaperStyle"), L"2") << "the package stretches its pictures";
  EXPECT_EQ(DesktopValues::read(L"TileWallpaper"), L"0");
  EXPECT_EQ(DesktopValues::read(L"WallpaperOriginX"), L"0");
  EXPECT_EQ(DesktopValues::read(L"WallpaperOriginY"), L"0");
  wchar_t system[MAX_PATH] = {};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, system, 0));
  EXPECT_EQ(std::wstring(system), file) << "the system was not told";

  pressKey(VK_ESCAPE);
  const std::optional<DWORD> code = run.waitForExit(10000);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0u);
  DeleteFileW(file.c_str());
}

// With "Temp" beside History the show works there; a stale SSDATA.DAT, the background, the logo
// and the files of an unreadable picture and of a video nothing plays all go with the show.
TEST(TemporaryFiles, NoneLeftInEitherFolderAfterAShow) {
  SettingsKey key(kPackage.title);
  TempBesideHistory temp;
  { std::ofstream(std::filesystem::path(temp.path() + L"SSDATA.DAT")) << "stale"; }
  ASSERT_FALSE(showFilesIn(temp.path()).empty());
  PlayerProcess run(PlayerUnderTest::package(kPackage.name).path, L"/s");
  ASSERT_TRUE(run.waitForVisibleWindow());
  // The last item follows the unreadable picture and the video.
  ASSERT_TRUE(pollUntil([&] { return closeTo(screenCentre(), kPackage.pictures[3].colour); }, 15000))
      << "the show did not reach its last item";
  pressKey(VK_ESCAPE);
  const std::optional<DWORD> code = run.waitForExit(10000);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0u);
  for (const std::wstring& folder : {temp.path(), systemTempFolder()}) {
    const std::vector<std::wstring> left = showFilesIn(folder);
    EXPECT_TRUE(left.empty()) << "left behind: " << testing::PrintToString(left);
  }
}

// The preview picture stretched over the preview window's client area `client` (screen
// coordinates), its left half one colour and its right half another; black for a package without
// one. Polls until every probe shows; `seen` names what the last look showed. The corner probes
// stand `margin` pixels inside the edges.
bool previewPictureShows(const RECT& client, bool withPicture, std::string& seen, int margin = 2) {
  const int w = client.right - client.left, h = client.bottom - client.top;
  struct Probe {
    POINT at;
    e2e::Colour want;
  };
  const e2e::Colour black{0, 0, 0};
  const e2e::Colour left = withPicture ? e2e::kPreviewLeft : black, right = withPicture ? e2e::kPreviewRight : black;
  // The corners and the middle of each half: the picture reaches every edge of the window.
  const int low = margin, highX = w - 1 - margin, highY = h - 1 - margin;
  const std::vector<Probe> probes{{{low, low}, left},    {{low, highY}, left},  {{w / 4, h / 2}, left},
                                  {{highX, low}, right}, {{highX, highY}, right}, {{3 * w / 4, h / 2}, right}};
  return pollUntil([&] {
    const ScreenShot shot(client);
    seen.clear();
    bool all = true;
    for (const Probe& probe : probes) {
      const COLORREF c = shot.at(probe.at.x, probe.at.y);
      char text[16];
      snprintf(text, sizeof(text), " %02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
      seen += text;
      all = all && closeTo(c, probe.want);
    }
    return all;
  }, 10000);
}

RECT clientOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

// Without a host the preview has a window of its own.
TEST(PreviewPicture, StretchedOverThePreviewWindowAndBlackWithoutOne) {
  for (const e2e::PackageSpec* package : {&e2e::kExtras, &e2e::kPresentation}) {
    SCOPED_TRACE(package->name);
    PlayerProcess run(PlayerUnderTest::package(package->name).path, L"/p");
    const HWND window = run.waitForVisibleWindow();
    ASSERT_TRUE(window);
    const RECT client = clientOnScreen(window);
    ASSERT_GT(client.right - client.left, 64);
    ASSERT_GT(client.bottom - client.top, 48);
    const bool withPicture = package->extras.preview;
    std::string seen;
    EXPECT_TRUE(previewPictureShows(client, withPicture, seen))
        << (withPicture ? "the preview picture does not fill the window" : "the window is not black") << "; seen:" << seen;
    closeAndExpectCleanExit(run);
  }
}

// Inside the preview area of the display settings' stand-in (preview_host, a process of its own
// as the real host is). Wine 8 puts nothing on screen that a process paints into another
// process's window; Wine 10 does.
TEST(PreviewPicture, StretchedOverThePreviewInsideItsHost) {
  const std::string wine = wineVersion();
  if (!wine.empty() && std::atoi(wine.c_str()) < 10)
    GTEST_SKIP() << "Wine " << wine << " shows nothing a process paints into another process's window";
  const std::wstring hostProgram = testProgramFolder() + L"preview_host.exe";
  ASSERT_NE(GetFileAttributesW(hostProgram.c_str()), INVALID_FILE_ATTRIBUTES) << "no preview_host.exe beside the tests";
  PlayerProcess host(hostProgram, L"\"" + PlayerUnderTest::package(e2e::kExtras.name).path + L"\"");
  const HWND frame = host.waitForVisibleWindow();
  ASSERT_TRUE(frame) << "the host did not open";
  HWND preview = nullptr;
  ASSERT_TRUE(pollUntil([&] {
    const HWND area = GetWindow(frame, GW_CHILD);
    preview = area ? GetWindow(area, GW_CHILD) : nullptr;
    return preview != nullptr;
  })) << "the player did not become a child of the host's preview area";
  DWORD playerId = 0;
  GetWindowThreadProcessId(preview, &playerId);
  ASSERT_NE(playerId, host.id());
  HANDLE player = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, playerId);
  ASSERT_TRUE(player);
  const HWND area = GetParent(preview);
  EXPECT_TRUE(pollUntil([&] {
    const RECT shown = windowRect(preview), wanted = windowRect(area);
    return EqualRect(&shown, &wanted) != FALSE;
  })) << "the player does not cover the host's preview area";
  // Wine 10 shows another process's child window through a smoothed copy: its edges (and the line
  // between the halves) fade over a few pixels where the player draws hard ones (COLORONCOLOR), so
  // the corners are looked at further in.
  const int margin = wine.empty() ? 2 : 12;
  std::string seen;
  EXPECT_TRUE(previewPictureShows(clientOnScreen(preview), true, seen, margin))
      << "the preview picture does not fill the child; seen:" << seen;
  // Closed, the host destroys its windows and the player's child window with them; the host stops
  // a player still running 30 s later (exit code 1).
  host.closeWindows();
  DWORD exitCode = STILL_ACTIVE;
  EXPECT_TRUE(pollUntil([&] { return GetExitCodeProcess(player, &exitCode) && exitCode != STILL_ACTIVE; }, 40000))
      << "the player outlived its host";
  EXPECT_EQ(exitCode, 0u) << "the player did not end by itself";
  CloseHandle(player);
}
