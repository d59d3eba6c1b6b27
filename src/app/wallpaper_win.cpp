#include <shlobj.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/ss_window.h"
#include "core/bmp_writer.h"
#include "core/draw.h"
#include "package/temp_files.h"
#include "platform/picture_reader.h"
#include "platform/text.h"
#include "show/item_kind.h"
#include "show/wallpaper.h"

// F2: the picture on screen, as the package stores it, becomes the desktop wallpaper.

namespace {

std::wstring lowerCase(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

// The user's own application-data folder (the Windows folder is not theirs to write).
std::filesystem::path applicationDataFolder() {
  wchar_t path[MAX_PATH] = {};
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return path;
}

// The picture file as a BMP at `target`: a BMP is copied unchanged, anything else is decoded
// (a GIF gives its first frame) and drawn onto an opaque white bitmap of its size.
bool writeWallpaperFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  if (lowerCase(source.extension().wstring()) == L".bmp") return CopyFileW(source.c_str(), target.c_str(), FALSE) != FALSE;
  std::optional<Bitmap32> picture = platform::ReadPicture(source.wstring());
  if (!picture || picture->empty()) return false;
  Bitmap32 opaque(picture->width(), picture->height(), 0xFFFFFFFFu);
  blendOver(opaque, 0, 0, *picture, 255);
  return WriteBmp(target, opaque);
}

}  // namespace

void TSSWindow::SetCurrentImageAsWallpaper() {
  if (!Show_) return;
  show::Slideshow& slideshow = Show_->Slideshow();
  const int index = slideshow.CurrentPicture();
  // A picture or GIF item is on screen: not a video or Flash item, and not before the first picture.
  if (!slideshow.PictureShown() || index < 0 || index >= static_cast<int>(Package_.items.size())) return;
  Show_->WriteOnScreen("Setting this picture as wallpaper", 100, 200);
  const TItemRecord& item = Package_.items[index];
  const std::filesystem::path source = TempFilePath(GetTempFolder(), kWallpaperFilePrefix, item.Ext);
  const std::filesystem::path appData = applicationDataFolder();
  if (appData.empty()) return;
  const std::filesystem::path target = show::WallpaperFile(appData, platform::ansiToWide(Package_.strings[psTitle]));
  std::error_code ignored;
  std::filesystem::create_directories(target.parent_path(), ignored);
  const bool written =
      ExtractOwnMember(ownFileName(), ItemMember(Package_.layout, item), source) && writeWallpaperFile(source, target);
  DeleteFileW(source.c_str());
  // A file that could not be written leaves the old wallpaper as it was.
  if (written) SetWallpaper(target.wstring(), show::WallpaperStyleFor(Package_.header.Stretch), 0, 0);
}

void TSSWindow::SetWallpaper(const std::wstring& fileName, int style, int originX, int originY) {
  const show::WallpaperValues v = show::SetWallpaperValues(fileName, style, originX, originY);
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened,
                      nullptr) == ERROR_SUCCESS) {
    platform::RegKey key(opened);
    const auto write = [&](const wchar_t* name, const std::wstring& value) {
      RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    };
    write(L"Wallpaper", v.Wallpaper);
    write(L"TileWallpaper", v.TileWallpaper);
    write(L"WallpaperStyle", v.WallpaperStyle);
    write(L"WallpaperOriginX", v.WallpaperOriginX);
    write(L"WallpaperOriginY", v.WallpaperOriginY);
  }
  // The file named, not left out: current systems take a missing name for the default wallpaper.
  std::wstring path = fileName;
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, path.data(), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}
