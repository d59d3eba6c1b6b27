/*
 * Finds the player file to run and runs it as a child process that the tests watch only from
 * outside. PlayerUnderTest turns environment variables or the packages folder beside the test
 * program into a path, and can copy that file under another name. PlayerProcess starts the file
 * with null standard handles and finds its windows by process id. It polls for the exit code. Its
 * destructor first asks the windows to close, then waits up to 5 s, and only then terminates the
 * process.
 */
#include "player_process.h"

#include <cstdlib>

#include "windows_probe.h"

namespace {

std::wstring packagesFolder() {
  // A non-empty SSS_E2E_PACKAGES takes priority, and a backslash is added to it, so "C:\pk"
  // becomes "C:\pk\". An empty variable counts as unset.
  if (const wchar_t* folder = _wgetenv(L"SSS_E2E_PACKAGES"); folder && *folder) return std::wstring(folder) + L"\\";
  return testProgramFolder() + L"..\\e2e\\packages\\";
}

}  // namespace

std::wstring packageMediaFile(const wchar_t* relative) { return packagesFolder() + relative; }

PlayerUnderTest PlayerUnderTest::fromEnvironment() {
  // An empty SSS_E2E_PLAYER counts as unset, so the protocol package runs instead.
  if (const wchar_t* path = _wgetenv(L"SSS_E2E_PLAYER"); path && *path) return {path};
  return package("protocol");
}

PlayerUnderTest PlayerUnderTest::package(const char* name) {
  std::wstring path = packagesFolder();
  // Each char is widened by a plain cast, which maps ASCII names exactly: "protocol" gives
  // <packages>\protocol.scr.
  for (const char* c = name; *c; ++c) path += static_cast<wchar_t>(*c);
  return {path + L".scr"};
}

PlayerUnderTest PlayerUnderTest::bareTemplate() { return {testProgramFolder() + L"ssplayer.scr"}; }

std::wstring PlayerUnderTest::copyAs(const std::wstring& fileName) const {
  wchar_t temp[MAX_PATH];
  DWORD length = GetTempPathW(MAX_PATH, temp);
  // GetTempPathW returns the length without the terminator, so the string takes exactly that many
  // characters.
  std::wstring folder = std::wstring(temp, length) + L"sss-e2e\\";
  // The result is ignored because the folder usually exists already; CopyFileW's result is what
  // decides.
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring target = folder + fileName;
  // FALSE lets the copy overwrite an earlier one of the same name. An empty string reports a
  // failed copy, which callers assert against.
  return CopyFileW(path.c_str(), target.c_str(), FALSE) ? target : std::wstring();
}

PlayerProcess::PlayerProcess(const std::wstring& program, const std::wstring& arguments) {
  // The program is quoted so that a path with spaces stays one argument. CreateProcessW may write
  // into the command line, hence the mutable buffer from data().
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;  // null standard handles: no pipe waits for the player
  PROCESS_INFORMATION info{};
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &info)) {
    // The thread handle is not needed. If the start fails, process_ stays null, started() is false
    // and the destructor does nothing.
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    processId_ = info.dwProcessId;
  }
}

PlayerProcess::~PlayerProcess() {
  if (!process_) return;
  // A zero timeout only checks whether the player has already ended by itself.
  if (!waitForExit(0)) {
    closeWindows();
    if (!waitForExit(5000)) {
      // Exit code 99 marks a forced end, unlike the 0 that the tests expect from a clean close.
      TerminateProcess(process_, 99);
      WaitForSingleObject(process_, 5000);
    }
  }
  CloseHandle(process_);
}

HWND PlayerProcess::waitForVisibleWindow(DWORD timeoutMs) const {
  HWND found = nullptr;
  pollUntil(
      [&] {
        auto windows = visibleWindows();
        if (!windows.empty()) found = windows.front();
        // Polling also stops once the process has ended, so a player that exits without a window
        // returns null at once instead of after the full timeout.
        return found != nullptr || waitForExit(0).has_value();
      },
      timeoutMs);
  return found;
}

std::vector<HWND> PlayerProcess::visibleWindows() const { return topLevelWindows(processId_, true); }
std::vector<HWND> PlayerProcess::allWindows() const { return topLevelWindows(processId_, false); }

void PlayerProcess::closeWindows() const {
  for (HWND window : visibleWindows()) PostMessageW(window, WM_CLOSE, 0, 0);
}

std::optional<DWORD> PlayerProcess::waitForExit(DWORD timeoutMs) const {
  if (!process_) return std::nullopt;
  // A zero-timeout wait is a non-blocking check; pollUntil repeats it within timeoutMs.
  bool ended = pollUntil([&] { return WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }, timeoutMs);
  if (!ended) return std::nullopt;
  DWORD code = 0;
  // The return of GetExitCodeProcess is not checked, so code stays 0 if that call fails.
  GetExitCodeProcess(process_, &code);
  return code;
}
