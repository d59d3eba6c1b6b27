#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace show {

// The five string values SetWallpaper writes under the current user's "Control Panel\Desktop".
struct WallpaperValues {
  std::wstring Wallpaper, TileWallpaper, WallpaperStyle, WallpaperOriginX, WallpaperOriginY;
  bool operator==(const WallpaperValues&) const = default;
};

// SetWallpaper's value table: style 0 tiles, 1 centres (written as 0), 3 becomes 0 keeping the
// origins; every other style is kept with the origins at 0.
WallpaperValues SetWallpaperValues(const std::wstring& fileName, int style, int originX, int originY);

// The wallpaper style for the global size setting: stretched (2) for "stretch" (1), centred (1)
// otherwise. The item's own size code plays no part.
constexpr int WallpaperStyleFor(int globalStretch) { return globalStretch == 1 ? 2 : 1; }

inline constexpr std::wstring_view kWallpaperFileName = L"Screen Saver Wallpaper.bmp";

// The wallpaper file in the user's own application-data folder, in a folder named by the screen
// saver's title (characters a folder name cannot hold become '_'; no title gives "Screen Saver").
std::filesystem::path WallpaperFile(const std::filesystem::path& appDataFolder, const std::wstring& title);

}  // namespace show
