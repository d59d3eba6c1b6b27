/*
 * Chooses the temporary folder and builds the names of the files a show extracts into it.
 * ChooseTempFolder takes all its inputs as arguments, so the Windows rule can run without the
 * shell, and it always returns a path ending in a separator. TempFilePath relies on that, because
 * it appends prefix and extension directly to the folder's text. ShowTempFiles gathers every name
 * a package can produce, for the close sequence.
 */
#include "package/temp_files.h"

#include <algorithm>
#include <string>

#include "package/package_reader.h"

namespace {

constexpr auto kSeparator = std::filesystem::path::preferred_separator;

bool EndsWithSeparator(const NativePathString& s) { return !s.empty() && s.back() == kSeparator; }

// Keeps a package extension inside the folder: no separators, drive colons or other characters
// that a Windows file name cannot hold; bytes outside printable ASCII are replaced as well,
// since their meaning depends on the code page.
char SafeFileNameChar(char c) {
  // Compared as unsigned, so bytes from 0x80 upward fall in the range test instead of looking
  // negative.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u < 0x20 || u > 0x7E) return '_';
  switch (c) {
    case '<': case '>': case ':': case '"': case '/': case '\\': case '|': case '?': case '*': return '_';
    default: return c;
  }
}

}  // namespace

std::string_view MaskFileName(uint8_t kind) {
  switch (kind) {
    case 0: return kMaskFileBmp;
    case 1: return kMaskFilePng;
    default: return kMaskFileGif;
  }
}

NativePathString ChooseTempFolder(bool win2000OrLater, const NativePathString& historyFolder,
                                  const NativePathString& systemTempFolder,
                                  const std::function<bool(const NativePathString&)>& folderExists) {
  NativePathString folder;
  if (win2000OrLater) {
    // A History path without a separator would give a relative "Temp"; use the system's then.
    const size_t cut = historyFolder.find_last_of(kSeparator);
    if (cut != NativePathString::npos) {
      folder = historyFolder.substr(0, cut + 1);
      for (char c : std::string_view("Temp")) folder.push_back(static_cast<NativePathString::value_type>(c));
    }
  }
  // An empty folder skips the existence check, so the callback is not called when no History path
  // was usable.
  if (folder.empty() || !folderExists(folder)) folder = systemTempFolder;
  if (!EndsWithSeparator(folder)) folder.push_back(kSeparator);
  return folder;
}

std::filesystem::path TempFilePath(const std::filesystem::path& folder, std::string_view prefix,
                                   std::string_view extension) {
  NativePathString name = folder.native();
  for (char c : prefix) name.push_back(static_cast<NativePathString::value_type>(c));
  // Example: folder /tmp/, prefix SSLG and extension a/b:c give /tmp/SSLGa_b_c.
  for (char c : extension) name.push_back(static_cast<NativePathString::value_type>(SafeFileNameChar(c)));
  return std::filesystem::path(name);
}

std::vector<std::filesystem::path> ShowTempFiles(const std::filesystem::path& folder, const Package& package) {
  std::vector<std::filesystem::path> files;
  const auto add = [&](std::string_view prefix, std::string_view extension = {}) {
    std::filesystem::path file = TempFilePath(folder, prefix, extension);
    // Items or sounds that share an extension map to one path, which is listed once; the search is
    // linear over the list.
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  };
  for (std::string_view name : {kDataFileName, kPreviewFileName, kBannerFileName, kMaskFileBmp, kMaskFilePng, kMaskFileGif})
    add(name);
  for (const TItemRecord& item : package.items) {
    add(kItemFilePrefix, item.Ext);
    add(kNextItemFilePrefix, item.Ext);
    add(kWallpaperFilePrefix, item.Ext);
  }
  for (const TSoundRecord& sound : package.sounds) add(kItemSoundFilePrefix, sound.Ext);
  for (const TMelodyRecord& melody : package.melodies) add(kMusicFilePrefix, melody.Ext);
  const TPackageHeader& h = package.header;
  // Background, logo and exit-banner files are listed only when the header gives them a packed
  // size above zero.
  if (h.BackgroundPackedSize > 0) add(kBackgroundFilePrefix, h.BackgroundExt);
  if (h.LogoPackedSize > 0) add(kLogoFilePrefix, h.LogoExt);
  if (h.ExitBannerPackedSize > 0) add(kExitBannerFilePrefix, h.ExitBannerExt);
  return files;
}

#ifndef _WIN32
// Elsewhere than Windows there is no History folder; the system's temporary path serves.
std::filesystem::path GetTempFolder() {
  std::error_code ec;
  NativePathString temp = std::filesystem::temp_directory_path(ec).native();
  // Falls back to /tmp when the standard library cannot report a temporary directory.
  if (ec) temp = "/tmp";
  // With win2000OrLater false the History rule is skipped and the system folder is used, with a
  // separator appended if it lacks one.
  return ChooseTempFolder(false, {}, temp, [](const NativePathString&) { return true; });
}
#endif
