/*
 * Builds a wallpaper's text values (file, tile flag, style, origin) from a style code, and a
 * per-title wallpaper path under the app data folder with unusable folder-name characters
 * replaced.
 */
#include "show/wallpaper.h"

namespace show {

WallpaperValues SetWallpaperValues(const std::wstring& fileName, int style, int originX, int originY) {
  std::wstring tile = L"0";
  // Style 0 tiles from 0,0; styles 1 and 3 become untiled style 0, and only 3 keeps its origin;
  // other styles stay but lose their origin.
  switch (style) {
    case 0:
      tile = L"1";
      originX = originY = 0;
      break;
    case 1:
      style = 0;
      originX = originY = 0;
      break;
    case 3:
      style = 0;
      break;
    default:
      originX = originY = 0;
      break;
  }
  return {fileName, tile, std::to_wstring(style), std::to_wstring(originX), std::to_wstring(originY)};
}

std::filesystem::path WallpaperFile(const std::filesystem::path& appDataFolder, const std::wstring& title) {
  std::wstring folder;
  for (wchar_t c : title) {
    const bool unsafe = c < 0x20 || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos;
    folder.push_back(unsafe ? L'_' : c);
  }
  // Trailing dots and blanks vanish from Windows folder names; "." and ".." name other folders.
  while (!folder.empty() && (folder.back() == L'.' || folder.back() == L' ')) folder.pop_back();
  if (folder.empty()) folder = L"Screen Saver";
  return appDataFolder / folder / kWallpaperFileName;
}

}  // namespace show
