#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/handles.h"
#include "platform/media_end_watch.h"
#include "platform/window.h"

namespace platform {

// How a play that asked for notification ended.
enum class MediaNotify { Successful, Superseded, Aborted, Failure };

// One MCI device: the form library's invisible media player as far as the program uses it. The
// device type follows from the file's extension. A play may ask to be told of its end: OnNotify
// is then called once, on the thread that made the player, when the play has ended by itself.
// The device's own notification is not trusted alone (some devices never send it, or send it
// twice): while such a play runs, its status is also sampled at a low rate (MediaEndWatch), and
// a play whose device tells nothing ends after its length, or EndWithoutLengthMs without one.
// Every call returns false when MCI refuses it; nothing throws.
class MediaPlayer : private Window {
 public:
  MediaPlayer();
  ~MediaPlayer() override;  // closes the device

  // The file Open plays.
  std::wstring FileName;
  // Called once when a play started with notify = true has ended by itself: Successful, or
  // Failure when the device reported a failure. Never for a play that Stop or Close ended.
  std::function<void(MediaNotify)> OnNotify;
  // How long a play whose device reports no length may run before it counts as ended.
  int EndWithoutLengthMs = 10000;

  // Opens FileName, closing the device that was open first.
  bool Open();
  // Closes the device; no notification of it reaches OnNotify.
  void Close();
  bool IsOpen() const { return device_ != 0; }

  bool Play(bool notify);
  bool Stop();
  bool Rewind();

  // The window a video plays in (null: the device's own), and the rectangle inside it. Before a
  // window is given, DisplayRect is the video's own size at (0, 0).
  bool SetDisplay(HWND window);
  std::optional<RECT> DisplayRect() const;
  bool SetDisplayRect(const RECT& rect);
  // Sets the device's audio volume to 0 (videos).
  bool Mute();

  // MCI's text for the last refused call, for an error box.
  const std::wstring& ErrorText() const { return error_; }

  // Devices open in this process, over every player: a long run reads it to see none is left.
  static long LiveDevices();

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Send(UINT command, DWORD_PTR flags, void* parameters) const;
  std::optional<int64_t> Status(DWORD item) const;
  MediaSample Sample() const;
  void StopWatching();
  void Ended(MediaNotify status);

  unsigned device_ = 0;  // MCIDEVICEID, 0 when closed
  bool milliseconds_ = false;  // the device counts its length and position in milliseconds
  MediaEndWatch watch_;
  WindowTimer sampler_;  // runs only while a play is watched
  mutable std::wstring error_;
};

}  // namespace platform
