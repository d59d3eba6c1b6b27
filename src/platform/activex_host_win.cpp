#include "platform/activex_host.h"

#include <atomic>

#include "platform/resource_counters.h"

namespace platform {

namespace {

using Microsoft::WRL::ComPtr;

// The container's side of one control: its client site, its in-place site and the frame it asks
// for while it is active. The control holds it by reference count; it counts itself as a COM
// object so that a control that never lets go of it shows.
class ControlSite final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
 public:
  explicit ControlSite(HWND parent) : parent_(parent) { ResourceCounters::created(ResourceKind::ComObject); }

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
      *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
      *out = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
      *out = static_cast<IOleInPlaceFrame*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleClientSite: no storage, no container, nothing to show beyond the control itself.
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** container) override {
    if (container) *container = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow (for the in-place site and the frame alike): the parent window.
  STDMETHODIMP GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = parent_;
    return S_OK;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IOleInPlaceSite: activation in place is always welcome; the control fills the parent.
  STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
  STDMETHODIMP OnUIActivate() override { return S_OK; }
  STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
    if (!frame || !document || !position || !clip) return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    *document = nullptr;
    GetClientRect(parent_, position);
    *clip = *position;
    if (info) {
      info->fMDIApp = FALSE;
      info->hwndFrame = GetAncestor(parent_, GA_ROOT);
      info->haccel = nullptr;
      info->cAccelEntries = 0;
    }
    return S_OK;
  }
  STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
  STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
  STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
  STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP OnPosRectChange(LPCRECT) override { return S_OK; }

  // IOleInPlaceUIWindow and IOleInPlaceFrame: no tool space, menus or status line to share.
  STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
  STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
  STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
  STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
  STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
  STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
  STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
  STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

 private:
  ~ControlSite() { ResourceCounters::released(ResourceKind::ComObject); }

  HWND parent_;
  std::atomic<ULONG> references_{0};  // the first owner takes one
};

}  // namespace

ActiveXHost::ActiveXHost(IClassFactory& factory, HWND parent) : parent_(parent) {
  checkOle(factory.CreateInstance(nullptr, IID_PPV_ARGS(&object_)), "the control's class gives no object");
  ResourceCounters::created(ResourceKind::ComObject);
  site_ = new ControlSite(parent);  // the only reference of ours
  try {
    checkOle(object_->SetClientSite(site_.Get()), "SetClientSite");
    ComPtr<IPersistStreamInit> persist;
    if (SUCCEEDED(object_.As(&persist))) checkOle(persist->InitNew(), "InitNew");
    checkOle(object_.As(&dispatch_), "the control has no automation interface");
    RECT bounds{};
    GetClientRect(parent, &bounds);
    checkOle(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site_.Get(), 0, parent, &bounds), "in-place activation");
    if (SUCCEEDED(object_.As(&inPlace_)) && FAILED(inPlace_->GetWindow(&window_))) window_ = nullptr;
  } catch (...) {
    close();
    throw;
  }
}

ActiveXHost::~ActiveXHost() { close(); }

void ActiveXHost::resize(int width, int height) {
  if (!inPlace_) return;
  const RECT bounds{0, 0, width, height};
  checkOle(inPlace_->SetObjectRects(&bounds, &bounds), "SetObjectRects");
}

// Deactivation in the order containers use: in place off (the control's window goes), the
// object closed, our site taken back, then our references dropped.
void ActiveXHost::close() noexcept {
  if (!object_) return;
  if (inPlace_) inPlace_->InPlaceDeactivate();
  object_->Close(OLECLOSE_NOSAVE);
  object_->SetClientSite(nullptr);
  inPlace_.Reset();
  dispatch_.Reset();
  object_.Reset();
  site_.Reset();
  window_ = nullptr;
  ResourceCounters::released(ResourceKind::ComObject);
}

}  // namespace platform
