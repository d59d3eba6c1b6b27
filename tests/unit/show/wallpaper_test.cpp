/*
 * Checks the wallpaper helpers: the values written for each wallpaper style, the style picked from
 * the global size setting, and the path of the wallpaper bitmap under a per-user folder named
 * after the show's title. Every case compares against exact expected values.
 */
#include "show/wallpaper.h"

#include <gtest/gtest.h>

using namespace show;

TEST(Wallpaper, SetWallpaperValueTable) {
  const std::wstring f = L"C:\\w.bmp";
  struct Case { int style, x, y; WallpaperValues expected; };
  // Style 0 sets only the tile value to "1". Style 3 keeps the style at "0" and is the only one
  // that writes the origins 5 and 6. Every other number, -1 and 4 included, is written as the
  // style itself with the origins at "0".
  for (const Case& c : {Case{0, 5, 6, {f, L"1", L"0", L"0", L"0"}}, Case{1, 5, 6, {f, L"0", L"0", L"0", L"0"}},
                        Case{2, 5, 6, {f, L"0", L"2", L"0", L"0"}}, Case{3, 5, 6, {f, L"0", L"0", L"5", L"6"}},
                        Case{4, -5, 6, {f, L"0", L"4", L"0", L"0"}}, Case{-1, 5, 6, {f, L"0", L"-1", L"0", L"0"}}}) {
    EXPECT_EQ(SetWallpaperValues(f, c.style, c.x, c.y), c.expected) << c.style;
  }
}

TEST(Wallpaper, StyleFollowsTheGlobalSizeSettingOnly) {
  EXPECT_EQ(WallpaperStyleFor(1), 2);
  for (int stretch : {0, 2, 3, 4, 5, -1}) EXPECT_EQ(WallpaperStyleFor(stretch), 1) << stretch;
  // What the show writes: stretched (style 2, tile 0) or centred (style 0, tile 0), origins 0.
  EXPECT_EQ(SetWallpaperValues(L"w", WallpaperStyleFor(1), 0, 0).WallpaperStyle, L"2");
  const WallpaperValues centred = SetWallpaperValues(L"w", WallpaperStyleFor(0), 0, 0);
  EXPECT_EQ(centred.WallpaperStyle, L"0");
  EXPECT_EQ(centred.TileWallpaper, L"0");
}

TEST(Wallpaper, FileLiesInTheUsersFolderUnderTheTitle) {
  const std::filesystem::path appData("AppData");
  EXPECT_EQ(WallpaperFile(appData, L"My Show"), appData / L"My Show" / L"Screen Saver Wallpaper.bmp");
  EXPECT_EQ(WallpaperFile(appData, L"a/b\\..:c?"), appData / L"a_b_.._c_" / L"Screen Saver Wallpaper.bmp");
  EXPECT_EQ(WallpaperFile(appData, L".."), appData / L"Screen Saver" / L"Screen Saver Wallpaper.bmp");
  EXPECT_EQ(WallpaperFile(appData, L""), appData / L"Screen Saver" / L"Screen Saver Wallpaper.bmp");
}
