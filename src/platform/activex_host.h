#pragma once

#include "platform/ole.h"

#include <ocidl.h>
#include <wrl/client.h>

namespace platform {

// One ActiveX control hosted in place in a child window of ours, without a framework: a client
// site and an in-place site of our own, activation in place, sizing, and a clean deactivation.
// Every failure throws EOleError; the destructor deactivates and lets go of everything.
class ActiveXHost {
 public:
  // Creates the control from its class factory and activates it in place, filling `parent`.
  ActiveXHost(IClassFactory& factory, HWND parent);
  ~ActiveXHost();
  ActiveXHost(const ActiveXHost&) = delete;
  ActiveXHost& operator=(const ActiveXHost&) = delete;

  // The control's own window; null for a control without one.
  HWND window() const { return window_; }
  // The control's automation interface.
  IDispatch& dispatch() const { return *dispatch_.Get(); }
  // Places the control at (0, 0) of its parent with this size.
  void resize(int width, int height);
  // Deactivates the control and lets go of it; the destructor does the same. Safe to repeat.
  void close() noexcept;

 private:
  Microsoft::WRL::ComPtr<IOleObject> object_;
  Microsoft::WRL::ComPtr<IOleInPlaceObject> inPlace_;
  Microsoft::WRL::ComPtr<IDispatch> dispatch_;
  Microsoft::WRL::ComPtr<IOleClientSite> site_;
  HWND parent_;
  HWND window_ = nullptr;
};

}  // namespace platform
