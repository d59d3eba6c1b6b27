#include "platform/media_player.h"

#include <mmsystem.h>
// digitalv.h after mmsystem.h: it builds on its types.
#include <digitalv.h>

#include <cstdlib>

#include "platform/resource_counters.h"

namespace platform {

namespace {

constexpr wchar_t kMediaPlayerClass[] = L"SSSMediaPlayer";
constexpr UINT_PTR kSampleTimerId = 1;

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
  // Lengths and positions in milliseconds, whatever the device counts by default (frames, bytes).
  MCI_SET_PARMS format{};
  format.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
  milliseconds_ = Send(MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, &format);
  return true;
}

void MediaPlayer::Close() {
  StopWatching();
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
  StopWatching();
  MCI_PLAY_PARMS play{};
  play.dwCallback = reinterpret_cast<DWORD_PTR>(handle());
  if (!Send(MCI_PLAY, notify ? MCI_NOTIFY : 0, &play)) return false;
  if (notify) {
    const std::optional<int64_t> length = milliseconds_ ? Status(MCI_STATUS_LENGTH) : std::nullopt;
    watch_.Start(static_cast<int64_t>(GetTickCount64()), length, EndWithoutLengthMs);
    sampler_ = WindowTimer(handle(), kSampleTimerId, MediaEndWatch::kSampleMs);
  }
  return true;
}

std::optional<int64_t> MediaPlayer::Status(DWORD item) const {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  if (!Send(MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, &status)) return std::nullopt;
  return static_cast<int64_t>(status.dwReturn);
}

MediaSample MediaPlayer::Sample() const {
  MediaSample sample;
  if (const std::optional<int64_t> mode = Status(MCI_STATUS_MODE)) {
    switch (*mode) {
      case MCI_MODE_PLAY: sample.mode = MediaMode::Playing; break;
      case MCI_MODE_STOP: sample.mode = MediaMode::Stopped; break;
      default: sample.mode = MediaMode::Other; break;
    }
  }
  sample.positionMs = Status(MCI_STATUS_POSITION);
  return sample;
}

void MediaPlayer::StopWatching() {
  watch_.Stop();
  sampler_.reset();
}

void MediaPlayer::Ended(MediaNotify status) {
  sampler_.reset();
  if (OnNotify) OnNotify(status);  // may close, open and play again
}

bool MediaPlayer::Stop() {
  if (!device_) return false;
  StopWatching();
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
    // Only the open device's own notifications: a closed one's id may be given to another. Wine's
    // DirectShow device (MP3, WMV, MPEG) sends its own with no id at all; this window serves one
    // device, and Close drops what a closed one left, so those are the open device's. A
    // superseded or aborted play was ended by our own command: nothing to report.
    const std::optional<MediaNotify> status = notifyStatus(wParam);
    const bool ended = status == MediaNotify::Successful || status == MediaNotify::Failure;
    const auto from = static_cast<unsigned>(lParam);
    if (ended && device_ != 0 && (from == device_ || from == 0) && watch_.Notified()) Ended(*status);
    return 0;
  }
  if (message == WM_TIMER && wParam == kSampleTimerId) {
    if (device_ != 0 && watch_.Sampled(static_cast<int64_t>(GetTickCount64()), Sample()))
      Ended(MediaNotify::Successful);
    return 0;
  }
  return Window::handleMessage(message, wParam, lParam);
}

}  // namespace platform
