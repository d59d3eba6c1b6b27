#include "app/flash_registration.h"

#include <shlobj.h>

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "app/control_copies.h"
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
// Copies whose deletion failed (a library file stays locked while loaded, and under Wine after a
// failed load for the rest of the process): tried again at the end of the run.
std::vector<std::filesystem::path> undeleted;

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
  const std::filesystem::path file = folder / ControlCopyName(GetCurrentProcessId());
  if (!ExtractMemberFrom(source, file, member)) return {};
  return file;
}

bool isRunning(unsigned long processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // someone else's: leave it
  DWORD exitCode = 0;
  const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

void deleteOrRemember(const std::filesystem::path& file) {
  if (!DeleteFileW(file.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) undeleted.push_back(file);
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
  if (!loaded.file.empty()) deleteOrRemember(loaded.file);
  loaded.file.clear();
}

void ReleaseFlashPlayer() {
  UnloadFlashPlayer();
  std::vector<std::filesystem::path> files;
  files.swap(undeleted);
  for (const std::filesystem::path& file : files) deleteOrRemember(file);
}

void DeleteStaleFlashCopies() {
  const std::filesystem::path folder = playerFolder();
  std::error_code error;
  std::vector<std::wstring> names;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().wstring());
  for (const std::wstring& name : StaleControlCopies(names, GetCurrentProcessId(), isRunning))
    DeleteFileW((folder / name).c_str());
}
