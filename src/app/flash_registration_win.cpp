#include "app/flash_registration.h"

#include <shlobj.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/ss_window.h"
#include "package/byte_source.h"
#include "package/member_extraction.h"
#include "package/package_layout.h"
#include "package/package_reader.h"
#include "platform/control_library.h"
#include "platform/flash_control.h"

namespace {

constexpr wchar_t kApplicationTitle[] = L"Screen Saver";

// The control in use and the copy it was loaded from.
struct LoadedPlayer {
  std::unique_ptr<platform::ControlLibrary> library;
  std::filesystem::path file;
};
LoadedPlayer loaded;

// The folder for the control's copy: the current user's own local application data, under the
// maker's name. Empty when the system does not say where that is.
std::filesystem::path playerFolder() {
  PWSTR path = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &path)))
    folder = std::filesystem::path(path) / L"Vistamoor" / L"Flash player";
  CoTaskMemFree(path);
  return folder;
}

// One copy per process, so that two shows at once never write over a loaded library.
std::filesystem::path copyControl(ByteSource& source, const MemberSpan& member) {
  const std::filesystem::path folder = playerFolder();
  if (folder.empty()) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {};
  const std::filesystem::path file = folder / (L"SWFLASH-" + std::to_wstring(GetCurrentProcessId()) + L".OCX");
  if (!ExtractMemberFrom(source, file, member)) return {};
  return file;
}

}  // namespace

bool RegisterFlashPlayer(const std::wstring& fileName, bool showMessages) {
  UnloadFlashPlayer();
  const std::filesystem::path packageFile = fileName.empty() ? ownFileName() : fileName;
  std::filesystem::path copy;
  {
    std::unique_ptr<FileByteSource> source = FileByteSource::Open(packageFile);
    if (!source) return false;
    const std::optional<TPackageHeader> header = ReadTrailer(*source);
    if (!header || header->FlashPlayerSize <= 0) return false;
    const std::optional<PackageLayout> layout = ComputeLayout(*header, source->size());
    if (!layout) return false;
    copy = copyControl(*source, SectionMember(*layout, *header, Section::FlashPlayer));
  }
  if (copy.empty()) return false;
  loaded.library = platform::ControlLibrary::Load(copy.wstring(), platform::kFlashControlClassId);
  loaded.file = copy;
  if (!loaded.library) {
    UnloadFlashPlayer();
    if (showMessages)
      MessageBoxW(nullptr, L"Unable to register Macromedia Shockwave Flash.", kApplicationTitle, MB_ICONWARNING | MB_OK);
    return false;
  }
  platform::useFlashControlLibrary(loaded.library.get());
  return true;
}

void UnloadFlashPlayer() {
  platform::useFlashControlLibrary(nullptr);
  loaded.library.reset();
  if (!loaded.file.empty()) DeleteFileW(loaded.file.c_str());  // fails while the library stays loaded
  loaded.file.clear();
}
