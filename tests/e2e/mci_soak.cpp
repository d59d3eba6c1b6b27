// Whose memory grows when media play again and again (scripts/soak.sh with SSS_SOAK_MCI): opens,
// plays to its end and closes one media file through MCI, round after round, with no player
// around it, and prints the process's memory and thread count every few rounds. A growth per
// round here is the media device's own, not the player's.
//   mci_soak <file> <rounds> [every] [way]
// A video plays into a window of this program, as the player's do. The way of a round:
//   play   open, play to the end, close (the default, as the player does)
//   stop   the same with a stop before the close
//   open   open and close only
//   nowindow  as play, the video in the device's own hidden window
//   replay the device opened once, played again from its start each round
#include <windows.h>
#include <mmsystem.h>
// digitalv.h after mmsystem.h: it builds on its types.
#include <digitalv.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "thread_count.h"

namespace {

struct Round {
  bool opened = false, ended = false;
  DWORD openMs = 0, playMs = 0;
};

// Pumps this thread's messages until the device notifies or the time is up.
bool waitForNotify(DWORD timeoutMs) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == MM_MCINOTIFY) return message.wParam == MCI_NOTIFY_SUCCESSFUL;
      DispatchMessageW(&message);
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
}

enum class Way { Play, Stop, Open, NoWindow, Replay };

struct Device {
  MCIDEVICEID id = 0;
  DWORD lengthMs = 0;
};

std::optional<Device> openDevice(const std::wstring& file, HWND video, Way way) {
  MCI_OPEN_PARMSW open{};
  open.lpstrElementName = file.c_str();
  if (mciSendCommandW(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open)) != 0)
    return std::nullopt;
  const MCIDEVICEID device = open.wDeviceID;
  MCI_SET_PARMS format{};
  format.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
  mciSendCommandW(device, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&format));
  MCI_STATUS_PARMS length{};
  length.dwItem = MCI_STATUS_LENGTH;
  mciSendCommandW(device, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&length));
  MCI_DGV_WINDOW_PARMSW window{};
  window.hWnd = video;
  if (way != Way::NoWindow)
    mciSendCommandW(device, MCI_WINDOW, MCI_DGV_WINDOW_HWND | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&window));
  return Device{device, static_cast<DWORD>(length.dwReturn)};
}

void closeDevice(MCIDEVICEID device) {
  MCI_GENERIC_PARMS close{};
  mciSendCommandW(device, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
}

// One round; with Way::Replay the device stays open in `kept` and later rounds play it again
// from its start.
Round playOnce(const std::wstring& file, HWND video, HWND notify, Way way, std::optional<Device>& kept) {
  Round round;
  ULONGLONG start = GetTickCount64();
  std::optional<Device> device = kept;
  if (!device) device = openDevice(file, video, way);
  if (!device) return round;
  round.opened = true;
  round.openMs = static_cast<DWORD>(GetTickCount64() - start);
  start = GetTickCount64();
  MCI_SEEK_PARMS seek{};
  if (kept) mciSendCommandW(device->id, MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&seek));
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(notify);
  if (way == Way::Open) round.ended = true;
  else if (mciSendCommandW(device->id, MCI_PLAY, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&play)) == 0)
    round.ended = waitForNotify(device->lengthMs + 5000);
  round.playMs = static_cast<DWORD>(GetTickCount64() - start);
  MCI_GENERIC_PARMS stop{};
  if (way == Way::Stop) mciSendCommandW(device->id, MCI_STOP, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&stop));
  if (way == Way::Replay) kept = device;
  else closeDevice(device->id);
  return round;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mci_soak <file> <rounds> [every] [play|stop|open|nowindow|replay]\n");
    return 2;
  }
  const std::string narrow = argv[1];
  const std::wstring file(narrow.begin(), narrow.end());
  const int rounds = std::atoi(argv[2]);
  const int every = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
  const std::string wayName = argc > 4 ? argv[4] : "play";
  const Way way = wayName == "stop"       ? Way::Stop
                  : wayName == "open"     ? Way::Open
                  : wayName == "nowindow" ? Way::NoWindow
                  : wayName == "replay"   ? Way::Replay
                                          : Way::Play;

  const HWND video = CreateWindowExW(0, L"STATIC", L"mci_soak", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
  const HWND notify = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  std::printf("%6s %14s %14s %8s %8s %8s %6s\n", "rounds", "Pagefile KiB", "WorkingSet KiB", "threads", "open ms",
              "play ms", "ended");
  int failed = 0;
  std::optional<Device> kept;
  for (int done = 1; done <= rounds; ++done) {
    const Round round = playOnce(file, video, notify, way, kept);
    if (!round.opened || !round.ended) ++failed;
    if (done == 1 || done % every == 0) {
      PROCESS_MEMORY_COUNTERS memory{};
      memory.cb = sizeof(memory);
      GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));
      std::printf("%6d %14.0f %14.0f %8d %8lu %8lu %6s\n", done, memory.PagefileUsage / 1024.0,
                  memory.WorkingSetSize / 1024.0, threadsOf(GetCurrentProcessId()), round.openMs, round.playMs,
                  round.ended ? "yes" : "no");
      std::fflush(stdout);
    }
  }
  if (kept) closeDevice(kept->id);
  std::printf("%d of %d rounds did not open or end\n", failed, rounds);
  DestroyWindow(notify);
  DestroyWindow(video);
  return failed == 0 ? 0 : 1;
}
