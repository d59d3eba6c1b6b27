#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/win32.h"

namespace platform {

// Raised by createFlashControl when the control's class is not registered on the machine; the
// program entry then registers the control from the package and tries once more.
class EOleSysError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the program asks of the hosted Flash movie control: its context menu off, a movie loaded
// by full path ("none" unloads), play and stop, and whether the movie still plays (polled every
// 100 ms). Right-button-down never reaches the control. Errors while a movie is set up or played
// are thrown to the item loader, which ends that item.
class TShockwaveFlash {
 public:
  virtual ~TShockwaveFlash() = default;

  virtual void setMenu(bool enabled) = 0;         // OLE property Menu (dispatch id 135)
  virtual bool menu() const = 0;
  virtual void setMovie(const std::wstring& path) = 0;  // OLE property Movie (dispatch id 102)
  virtual std::wstring movie() const = 0;
  virtual void setPlaying(bool playing) = 0;      // OLE property Playing (dispatch id 125)
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual void setVisible(bool visible) = 0;
  virtual HWND window() const = 0;
};

// Creates the control filling `parent` (the display panel), hidden. Throws EOleSysError when the
// control's class is not registered. No hosting exists yet, so for now it always throws.
std::unique_ptr<TShockwaveFlash> createFlashControl(HWND parent);

}  // namespace platform
