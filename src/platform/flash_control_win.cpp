/*
 * Implements TShockwaveFlash on an ActiveXHost: properties go through fixed dispatch ids, while
 * Play, Stop and IsPlaying go through ids looked up by name once and cached. createFlashControl
 * asks COM for the registered class first and only then the library set by useFlashControlLibrary,
 * turning each EOleError from creation into EOleSysError. The control's window is subclassed with
 * the object itself as reference data, so a right-button-down is swallowed unless the Menu
 * property reads true.
 */
#include "platform/flash_control.h"

#include <commctrl.h>

#include "platform/activex_host.h"
#include "platform/control_library.h"
#include "platform/ole_dispatch.h"
#include "platform/resource_counters.h"

namespace platform {

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
const CLSID kFlashControlClassId = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {

using Microsoft::WRL::ComPtr;

constexpr DISPID kMovieId = 102;
constexpr DISPID kPlayingId = 125;
constexpr DISPID kMenuId = 135;

// Borrowed pointer read by every later createFlashControl call; it must outlive the controls made
// from it.
const ControlLibrary* libraryInUse = nullptr;

// The control through its automation interface. Play, Stop and IsPlaying are found by name.
// The control's window is subclassed so that a right-button-down reaches it only while its Menu
// property is true.
class FlashControl final : public TShockwaveFlash {
 public:
  FlashControl(IClassFactory& factory, HWND parent) : host_(factory, parent) {
    // The subclass and the window counter apply only when the host has a window and subclassing
    // succeeds; subclassed_ records which window to unhook.
    if (HWND w = host_.window(); w && SetWindowSubclass(w, &FlashControl::windowProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
      subclassed_ = w;
      ResourceCounters::created(ResourceKind::Window);
    }
  }
  ~FlashControl() override {
    host_.close();  // the control's window normally goes here, past windowProc
    if (subclassed_) RemoveWindowSubclass(subclassed_, &FlashControl::windowProc, 0);  // kept by the control: counted still
  }

  void setMenu(bool enabled) override { putBoolProperty(host_.dispatch(), kMenuId, enabled); }
  bool menu() const override { return getBoolProperty(host_.dispatch(), kMenuId); }
  void setMovie(const std::wstring& path) override { putStringProperty(host_.dispatch(), kMovieId, path); }
  std::wstring movie() const override { return getStringProperty(host_.dispatch(), kMovieId); }
  void setPlaying(bool playing) override { putBoolProperty(host_.dispatch(), kPlayingId, playing); }
  void Play() override { callMethod(host_.dispatch(), methodId(play_, L"Play")); }
  void Stop() override { callMethod(host_.dispatch(), methodId(stop_, L"Stop")); }
  bool IsPlaying() override {
    Variant result;
    callMethod(host_.dispatch(), methodId(isPlaying_, L"IsPlaying"), result.get());
    return asBool(result.value());
  }
  void setVisible(bool visible) override {
    if (HWND w = host_.window()) ShowWindow(w, visible ? SW_SHOWNA : SW_HIDE);
  }
  void resize(int width, int height) override { host_.resize(width, height); }
  HWND window() const override { return host_.window(); }

 private:
  DISPID methodId(DISPID& cached, const wchar_t* name) {
    // DISPID_UNKNOWN marks an id not yet looked up; once a lookup succeeds, that name is not
    // resolved again.
    if (cached == DISPID_UNKNOWN) cached = dispatchIdOf(host_.dispatch(), name);
    return cached;
  }

  // A control that cannot say whether its menu is on gets no right-click.
  bool rightClickAllowed() const {
    try {
      return menu();
    } catch (const EOleError&) {
      return false;
    }
  }

  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<FlashControl*>(data);
    // Returning 0 without DefSubclassProc drops the click before the control sees it.
    if (message == WM_RBUTTONDOWN && !self->rightClickAllowed()) return 0;
    // The window is going, so it is unhooked here, which spares the destructor a dead handle, and
    // the counter taken in the constructor is balanced.
    if (message == WM_NCDESTROY) {
      RemoveWindowSubclass(window, &FlashControl::windowProc, 0);
      self->subclassed_ = nullptr;
      ResourceCounters::released(ResourceKind::Window);
    }
    return DefSubclassProc(window, message, wParam, lParam);
  }

  ActiveXHost host_;
  HWND subclassed_ = nullptr;
  DISPID play_ = DISPID_UNKNOWN, stop_ = DISPID_UNKNOWN, isPlaying_ = DISPID_UNKNOWN;
};

}  // namespace

std::unique_ptr<TShockwaveFlash> createFlashControl(HWND parent) {
  ComPtr<IClassFactory> factory;
  try {
    // The reset leaves no stray pointer from the failed query before the library fallback.
    if (FAILED(CoGetClassObject(kFlashControlClassId, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&factory)))) {
      factory.Reset();
      if (libraryInUse) factory = libraryInUse->factory();
    }
    if (!factory) throw EOleSysError("the movie control's class is not registered");
    auto control = std::make_unique<FlashControl>(*factory.Get(), parent);
    control->setVisible(false);
    return control;
  } catch (const EOleError& e) {
    // Only EOleError is converted; any other exception passes through unchanged.
    throw EOleSysError(e.what());
  }
}

// Passing null turns the fallback off.
void useFlashControlLibrary(const ControlLibrary* library) { libraryInUse = library; }

}  // namespace platform
