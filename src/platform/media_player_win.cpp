#include "platform/media_player.h"

#include <mmsystem.h>
// digitalv.h after mmsystem.h: it builds on its types.
#include <digitalv.h>

#include <cstdlib>

#include "platform/resource_counters.h"

namespace platform {

namespace {

constexpr wchar_t kMediaPlayerClass[] = L"SSSMediaPlayer";

// MCI's rectangles hold a width and a height where Windows' hold the right and bottom edges.
// A video stored top-down reports a negative height.
RECT fromMciRect(const RECT& r) { return {r.left, r.top, r.left + std::abs(r.right), r.top + std::abs(r.bottom)}; }
RECT toMciRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

std::optional<MediaNotify> notifyStatus(WPARAM flags) {
  switch (flags) {
    case MCI_NOTIFY_SUCCESSFUL: return MediaNotify::Successful;
    case MCI_NOTIFY_SUPERSEDED: return MediaNotify::Superseded;
    case MCI_NOTIFY_ABORTED: return MediaNotify::Aborted;
    case MCI_NOTIFY_FAILURE: return MediaNotify::Failure;
    default: return std::nullopt;
  }
}

}  // namespace

MediaPlayer::MediaPlayer() {
  registerClass(kMediaPlayerClass, 0);
  CreateArgs args;
  args.className = kMediaPlayerClass;
  args.parent = HWND_MESSAGE;  // receives notifications only; never shown
  create(args);
}

MediaPlayer::~MediaPlayer() {
  Close();
  destroy();
}

long MediaPlayer::LiveDevices() { return ResourceCounters::alive(ResourceKind::MediaDevice); }

bool MediaPlayer::Send(UINT command, DWORD_PTR flags, void* parameters) const {
  const MCIERROR result = mciSendCommandW(device_, command, flags, reinterpret_cast<DWORD_PTR>(parameters));
  if (result == 0) return true;
  wchar_t text[MAXERRORLENGTH] = L"";
  if (!mciGetErrorStringW(result, text, MAXERRORLENGTH)) text[0] = L'\0';
  error_ = text;
  return false;
}

bool MediaPlayer::Open() {
  Close();
  MCI_OPEN_PARMSW open{};
  open.lpstrElementName = FileName.c_str();
  // Only the element: MCI picks the device by the file's extension.
  if (!Send(MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, &open)) return false;
  device_ = open.wDeviceID;
  ResourceCounters::created(ResourceKind::MediaDevice);
  return true;
}

void MediaPlayer::Close() {
  if (!device_) return;
  MCI_GENERIC_PARMS close{};
  Send(MCI_CLOSE, MCI_WAIT, &close);
  device_ = 0;
  ResourceCounters::released(ResourceKind::MediaDevice);
  // A notification the device posted before it closed belongs to a play that is over.
  if (HWND window = handle()) {
    MSG stale;
    while (PeekMessageW(&stale, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE)) {
    }
  }
}

bool MediaPlayer::Play(bool notify) {
  if (!device_) return false;
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(handle());
  return Send(MCI_PLAY, notify ? MCI_NOTIFY : 0, &play);
}

bool MediaPlayer::Stop() {
  if (!device_) return false;
  MCI_GENERIC_PARMS stop{};
  return Send(MCI_STOP, MCI_WAIT, &stop);
}

bool MediaPlayer::Rewind() {
  if (!device_) return false;
  MCI_SEEK_PARMS seek{};
  return Send(MCI_SEEK, MCI_SEEK_TO_START | MCI_WAIT, &seek);
}

bool MediaPlayer::SetDisplay(HWND window) {
  if (!device_) return false;
  MCI_DGV_WINDOW_PARMSW parameters{};
  parameters.hWnd = window;
  return Send(MCI_WINDOW, MCI_DGV_WINDOW_HWND | MCI_WAIT, &parameters);
}

std::optional<RECT> MediaPlayer::DisplayRect() const {
  if (!device_) return std::nullopt;
  MCI_DGV_RECT_PARMS where{};
  if (!Send(MCI_WHERE, MCI_DGV_WHERE_DESTINATION | MCI_WAIT, &where)) return std::nullopt;
  return fromMciRect(where.rc);
}

bool MediaPlayer::SetDisplayRect(const RECT& rect) {
  if (!device_) return false;
  MCI_DGV_RECT_PARMS put{};
  put.rc = toMciRect(rect);
  return Send(MCI_PUT, MCI_DGV_RECT | MCI_DGV_PUT_DESTINATION | MCI_WAIT, &put);
}

bool MediaPlayer::Mute() {
  if (!device_) return false;
  MCI_DGV_SETAUDIO_PARMSW audio{};
  audio.dwItem = MCI_DGV_SETAUDIO_VOLUME;
  audio.dwValue = 0;
  return Send(MCI_SETAUDIO, MCI_DGV_SETAUDIO_ITEM | MCI_DGV_SETAUDIO_VALUE | MCI_WAIT, &audio);
}

LRESULT MediaPlayer::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MM_MCINOTIFY) {
    // Only the open device's own notifications: a closed one's id may be given to another.
    const std::optional<MediaNotify> status = notifyStatus(wParam);
    if (status && device_ != 0 && static_cast<unsigned>(lParam) == device_ && OnNotify) OnNotify(*status);
    return 0;
  }
  return Window::handleMessage(message, wParam, lParam);
}

}  // namespace platform
