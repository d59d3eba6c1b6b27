#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/window.h"

namespace platform {

// How a play that asked for notification ended.
enum class MediaNotify { Successful, Superseded, Aborted, Failure };

// One MCI device: the form library's invisible media player as far as the program uses it. The
// device type follows from the file's extension. A play may ask for an end-of-play notification;
// it arrives on the thread that made the player (a message to the player's own hidden window)
// and goes to OnNotify. Every call returns false when MCI refuses it; nothing throws.
class MediaPlayer : private Window {
 public:
  MediaPlayer();
  ~MediaPlayer() override;  // closes the device

  // The file Open plays.
  std::wstring FileName;
  // Called with the status of a play started with notify = true.
  std::function<void(MediaNotify)> OnNotify;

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

  unsigned device_ = 0;  // MCIDEVICEID, 0 when closed
  mutable std::wstring error_;
};

}  // namespace platform
