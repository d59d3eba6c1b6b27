#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/win32.h"

#include <guiddef.h>

namespace platform {

class ControlLibrary;

// Raised by createFlashControl when the control cannot be made: its class is not registered on
// the machine and no control library is in use, or the class fails to create it. The program
// entry then loads the control from the package and tries once more.
class EOleSysError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The movie control's class id.
extern const CLSID kFlashControlClassId;

// What the program asks of the hosted Flash movie control: its context menu off, a movie loaded
// by full path ("none" unloads), play and stop, and whether the movie still plays (polled every
// 100 ms). Right-button-down never reaches the control unless its Menu property is true. Errors
// while a movie is set up or played are thrown (EOleError) to the item loader, which ends that
// item.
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
  // Places the control at (0, 0) of its parent with this size.
  virtual void resize(int width, int height) = 0;
  virtual HWND window() const = 0;
};

// Creates the control filling `parent` (the display panel), hidden: from the class registered on
// the machine, else from the control library in use. Throws EOleSysError when neither gives it.
std::unique_ptr<TShockwaveFlash> createFlashControl(HWND parent);

// The library that createFlashControl falls back on; null for none. Not owned: the caller keeps
// it alive while controls may be made from it and frees it after the last one is gone.
void useFlashControlLibrary(const ControlLibrary* library);

}  // namespace platform
