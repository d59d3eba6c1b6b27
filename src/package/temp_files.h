#pragma once

// The temporary folder and the fixed names of the files that members are extracted to.
// A name is the folder, a prefix and, for most members, the member's extension, with nothing in
// between; the next use of the same name overwrites the file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

struct Package;

inline constexpr std::string_view kItemFilePrefix = "SSIMG";       // + Ext: the current item
inline constexpr std::string_view kNextItemFilePrefix = "SSNEXT";  // + Ext: the picture decoded ahead
inline constexpr std::string_view kPreviewFileName = "SSIMG.BMP";  // preview picture
inline constexpr std::string_view kBannerFileName = "SSIMGkk.BMP"; // panel banner
inline constexpr std::string_view kMaskFileBmp = "SSMASK.bmp";     // masks by Kind 0, 1, other
inline constexpr std::string_view kMaskFilePng = "SSMASK.png";
inline constexpr std::string_view kMaskFileGif = "SSMASK.gif";
inline constexpr std::string_view kItemSoundFilePrefix = "SSESnd"; // + Ext: an item's sound (apart from the music
                                                                   // track's file, also where names ignore case)
inline constexpr std::string_view kMusicFilePrefix = "SSSND";      // + Ext: a built-in music track
inline constexpr std::string_view kExitBannerFilePrefix = "SSEB";  // + ExitBannerExt
inline constexpr std::string_view kLogoFilePrefix = "SSLG";        // + LogoExt
inline constexpr std::string_view kBackgroundFilePrefix = "SSBG";  // + BackgroundExt
inline constexpr std::string_view kWallpaperFilePrefix = "SSWIMG"; // + Ext: the item for the wallpaper
inline constexpr std::string_view kDataFileName = "SSDATA.DAT";    // deleted when the main window closes

// The mask file for a TMaskRecord::Kind.
std::string_view MaskFileName(uint8_t kind);

using NativePathString = std::filesystem::path::string_type;

// The rule of the temporary folder: on Windows 2000 and later the folder "Temp" beside the
// user's History folder when it exists, else the system's temporary path; always ending with a
// path separator. `historyFolder` is empty when the shell did not give one.
NativePathString ChooseTempFolder(bool win2000OrLater, const NativePathString& historyFolder,
                                  const NativePathString& systemTempFolder,
                                  const std::function<bool(const NativePathString&)>& folderExists);

// The temporary folder of this machine, asked anew on every call.
std::filesystem::path GetTempFolder();

// folder + prefix + extension. The extension comes from the package: characters that could
// leave the folder or are not allowed in a file name become '_'.
std::filesystem::path TempFilePath(const std::filesystem::path& folder, std::string_view prefix,
                                   std::string_view extension = {});

// Every file a show of `package` may have made in `folder`: the fixed names with the package's
// own extensions (items, masks, sounds, music, background, logo, exit banner, wallpaper source).
// The close sequence deletes them all, so that nothing of the show stays behind.
std::vector<std::filesystem::path> ShowTempFiles(const std::filesystem::path& folder, const Package& package);
