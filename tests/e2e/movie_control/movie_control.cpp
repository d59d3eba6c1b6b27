// A movie control of our own for the end-to-end tests: a small in-process COM server that answers
// what the player asks of its Flash control (Movie, Playing, Menu; Play, Stop, IsPlaying), draws a
// checkerboard in its window and "plays" a movie for as long as the movie's header says (frame
// count / frame rate; a frame rate of 0 plays without end). It is never linked into the player:
// the tests carry it in a package's first section.
//
// What it receives goes, one line each with the tick count, into the file that the environment
// variable SSS_TEST_CONTROL_LOG names. SSS_TEST_CONTROL_MENU=1 makes its Menu property read true
// whatever was set; SSS_TEST_CONTROL_FAIL names a call (Play, IsPlaying, Movie, ...) that fails.
#include <windows.h>
#include <ole2.h>

#include <atomic>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <string>
#include <vector>

#include "movie_control_ids.h"
#include "show/swf_header.h"

namespace {

// The module handle saved by DllMain. The window class is registered with it, and each control
// window is created with it.
HINSTANCE dllInstance = nullptr;
// These counts cover live MovieControl objects and outstanding factory references. Together with
// serverLocks they decide DllCanUnloadNow.
std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};
constexpr wchar_t kWindowClass[] = L"SSSTestMovieControl";

// Dispatch ids for the three methods. The property ids come from the shared header, so the tests
// can use them too.
enum : DISPID { kPlay = 0x70, kStop = 0x71, kIsPlaying = 0x72 };

// Returns an empty string when the variable is unset, and also when its value needs 1024
// characters or more, because the call then returns the size it needs.
std::wstring environment(const wchar_t* name) {
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

// The file is opened and closed for each line. Every line is therefore on disk before the next
// call, and nothing is written while SSS_TEST_CONTROL_LOG is unset.
void log(const std::string& line) {
  const std::wstring path = environment(L"SSS_TEST_CONTROL_LOG");
  if (path.empty()) return;
  if (FILE* f = _wfopen(path.c_str(), L"a")) {
    std::fprintf(f, "%llu %s\n", static_cast<unsigned long long>(GetTickCount64()), line.c_str());
    std::fclose(f);
  }
}

// Keeps ASCII characters and writes '?' for any other, so each character of a path becomes one
// byte in the log.
std::string narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// The match ignores case. An unset variable gives an empty string, which none of the call names
// passed here equals.
bool failing(const wchar_t* call) { return _wcsicmp(environment(L"SSS_TEST_CONTROL_FAIL").c_str(), call) == 0; }

// How long the movie plays, from its header; -1 for no end, 0 when the file cannot be read.
long long movieLengthMs(const std::wstring& path) {
  // A missing or short file reads fewer bytes than the header size. The resize trims head to what
  // was actually read, so the parser only sees real bytes.
  std::ifstream in(path.c_str(), std::ios::binary);
  std::vector<uint8_t> head(show::kSwfHeadBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  try {
    const std::optional<show::SwfHeader> h = show::ParseSwfHeader(head);
    if (!h) return 0;
    // A frame rate of 0 gives -1, which moviePlays treats as a movie without end.
    if (h->frameRate256 == 0) return -1;
    // frameRate256 holds the rate times 256. For example, 30 frames at 12 fps (3072) gives
    // 30*256*1000/3072 = 2500 ms. Multiplying before dividing, in long long, keeps the
    // milliseconds exact.
    return static_cast<long long>(h->frameCount) * 256 * 1000 / h->frameRate256;
  } catch (const show::SwfError&) {
    return 0;
  }
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Reporting the background as erased leaves all drawing to WM_PAINT, which covers the whole
    // client area with squares.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      // Both brushes are made for each paint and deleted before EndPaint, so no GDI objects are
      // kept between paints.
      HBRUSH brushes[2] = {CreateSolidBrush(testcontrol::kSquareColour0), CreateSolidBrush(testcontrol::kSquareColour1)};
      for (int y = 0; y < client.bottom; y += testcontrol::kSquareSize)
        for (int x = 0; x < client.right; x += testcontrol::kSquareSize) {
          const RECT square{x, y, x + testcontrol::kSquareSize, y + testcontrol::kSquareSize};
          // The parity of the column index plus the row index picks the colour. Square (0,0) gets
          // colour 0, (8,0) gets colour 1 and (8,8) gets colour 0 again.
          FillRect(dc, &square, brushes[(x / testcontrol::kSquareSize + y / testcontrol::kSquareSize) % 2]);
        }
      DeleteObject(brushes[0]);
      DeleteObject(brushes[1]);
      EndPaint(window, &paint);
      return 0;
    }
    // Right clicks are logged so the tests can see whether a click reached the control's own
    // window.
    case WM_RBUTTONDOWN:
      log("rbuttondown");
      return 0;
    // WM_NCDESTROY is the last message a window receives, so this line marks the window as gone.
    // The break still passes the message to DefWindowProcW.
    case WM_NCDESTROY:
      log("window-gone");
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// One object serves three interfaces through multiple inheritance. IUnknown is always answered
// through the IOleObject base, so every query for IUnknown gives the same pointer.
class MovieControl final : public IOleObject, public IOleInPlaceObject, public IDispatch {
 public:
  // references_ starts at 1, which is the creator's reference that CreateInstance gives up.
  MovieControl() {
    ++liveObjects;
    log("create");
  }

  // IOleWindow is a base of IOleInPlaceObject, so both are answered with the same pointer.
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IOleObject)
      *out = static_cast<IOleObject*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceObject)
      *out = static_cast<IOleInPlaceObject*>(this);
    else if (iid == IID_IDispatch)
      *out = static_cast<IDispatch*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  // At zero the object deletes itself. The destructor is private, so Release is the only way to
  // destroy an object.
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    if (site) site->AddRef();
    if (clientSite_) clientSite_->Release();
    clientSite_ = site;
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite** site) override {
    if (!site) return E_POINTER;
    *site = clientSite_;
    // The returned site carries its own reference for the caller. With no site, the result is null
    // and S_OK.
    if (clientSite_) clientSite_->AddRef();
    return S_OK;
  }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  // Closing only deactivates in place: the window is destroyed and the site is told.
  STDMETHODIMP Close(DWORD) override {
    log("close");
    return InPlaceDeactivate();
  }
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  // Only the activation verbs are accepted. Asking again while the window exists returns S_OK and
  // does nothing.
  STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) override {
    if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW && verb != OLEIVERB_UIACTIVATE) return E_NOTIMPL;
    if (window_) return S_OK;
    // The in-place site reference taken here is held until InPlaceDeactivate releases it.
    if (!site || FAILED(site->QueryInterface(IID_PPV_ARGS(&inPlaceSite_)))) return E_UNEXPECTED;
    if (inPlaceSite_->CanInPlaceActivate() != S_OK) return E_FAIL;
    inPlaceSite_->OnInPlaceActivate();
    HWND siteWindow = nullptr;
    inPlaceSite_->GetWindow(&siteWindow);
    IOleInPlaceFrame* frame = nullptr;
    IOleInPlaceUIWindow* document = nullptr;
    RECT pos{}, clip{};
    OLEINPLACEFRAMEINFO info{};
    info.cb = sizeof(info);
    // The frame and document interfaces are released at once. Only the position rectangle is used,
    // and only when DoVerb received none.
    if (SUCCEEDED(inPlaceSite_->GetWindowContext(&frame, &document, &pos, &clip, &info))) {
      if (frame) frame->Release();
      if (document) document->Release();
    }
    const RECT r = position ? *position : pos;
    // The window becomes a child of the site's window. When the site gives no window, the parent
    // passed to DoVerb is used instead.
    window_ = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, siteWindow ? siteWindow : parent, nullptr, dllInstance, nullptr);
    log(window_ ? "activated" : "no-window");
    return window_ ? S_OK : E_FAIL;
  }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP GetUserClassID(CLSID* id) override {
    if (!id) return E_POINTER;
    *id = testcontrol::kClassId;
    return S_OK;
  }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return S_OK; }
  STDMETHODIMP GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  // Asks the host to set the client site first, to keep the control active in its own window, and
  // to activate it when it becomes visible.
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
    if (!status) return E_POINTER;
    *status = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE;
    return S_OK;
  }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = window_;
    // Before activation and after deactivation, this returns a null window and E_FAIL.
    return window_ ? S_OK : E_FAIL;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  // Called by Close and by the destructor. After the first call window_ and inPlaceSite_ are null,
  // so a later call does nothing more.
  STDMETHODIMP InPlaceDeactivate() override {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    if (inPlaceSite_) {
      inPlaceSite_->OnInPlaceDeactivate();
      inPlaceSite_->Release();
      inPlaceSite_ = nullptr;
    }
    return S_OK;
  }
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  // The window is moved only if it exists, but the size is logged either way, so the tests see the
  // host's sizing even before activation.
  STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT) override {
    if (!position) return E_POINTER;
    if (window_)
      MoveWindow(window_, position->left, position->top, position->right - position->left, position->bottom - position->top, TRUE);
    log("rects " + std::to_string(position->right - position->left) + " " + std::to_string(position->bottom - position->top));
    return S_OK;
  }
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

  // IDispatch, late bound only.
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    // No type information is offered. Callers must look up ids with GetIDsOfNames.
    if (count) *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Names are matched without regard to case. An unknown name gets DISPID_UNKNOWN and makes the
  // whole call return DISP_E_UNKNOWNNAME, while the known names are still filled in.
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    static const struct {
      const wchar_t* name;
      DISPID id;
    } table[] = {{L"Play", kPlay}, {L"Stop", kStop}, {L"IsPlaying", kIsPlaying},
                 {L"Movie", testcontrol::kMovie}, {L"Playing", testcontrol::kPlaying}, {L"Menu", testcontrol::kMenu}};
    HRESULT result = S_OK;
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      for (const auto& entry : table)
        if (_wcsicmp(names[i], entry.name) == 0) ids[i] = entry.id;
      if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
    }
    return result;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override {
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    VARIANT argument;
    VariantInit(&argument);
    // Every property put must carry exactly one argument. This is checked before the switch, so it
    // applies to every id.
    if (put && (!params || params->cArgs != 1)) return DISP_E_BADPARAMCOUNT;
    switch (id) {
      case testcontrol::kMovie:
        if (failing(L"Movie")) return E_FAIL;
        if (put) {
          // Converts the argument to a string, whatever its type. The copy then uses the string's
          // stored length.
          if (FAILED(VariantChangeType(&argument, &params->rgvarg[0], 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
          movie_.assign(argument.bstrVal, SysStringLen(argument.bstrVal));
          // Frees the string copy that VariantChangeType made.
          VariantClear(&argument);
          log("movie " + narrow(movie_));
          return S_OK;
        }
        return answer(result, VT_BSTR, [&](VARIANT& v) { v.bstrVal = SysAllocString(movie_.c_str()); });
      case testcontrol::kPlaying:
        if (put) {
          // Putting false stops play. Putting true is only logged and does not start the movie;
          // only Play does that.
          const bool value = boolArgument(params);
          if (!value) playing_ = false;
          log(std::string("playing ") + (value ? "1" : "0"));
          return S_OK;
        }
        // The value comes from moviePlays, so a movie past its length reads false even without
        // Stop.
        return answer(result, VT_BOOL, [&](VARIANT& v) { v.boolVal = moviePlays() ? VARIANT_TRUE : VARIANT_FALSE; });
      case testcontrol::kMenu:
        if (put) {
          menu_ = boolArgument(params);
          log(std::string("menu ") + (menu_ ? "1" : "0"));
          return S_OK;
        }
        return answer(result, VT_BOOL, [&](VARIANT& v) {
          // SSS_TEST_CONTROL_MENU=1 makes the property read true, whatever value was put.
          v.boolVal = menu_ || environment(L"SSS_TEST_CONTROL_MENU") == L"1" ? VARIANT_TRUE : VARIANT_FALSE;
        });
      case kPlay:
        if (failing(L"Play")) return E_FAIL;
        // The length is read from the movie at each Play, so a Movie put before Play takes effect.
        // An unreadable file gives 0, and moviePlays is then false at once.
        lengthMs_ = movieLengthMs(movie_);
        started_ = GetTickCount64();
        playing_ = true;
        log("play " + std::to_string(lengthMs_));
        return S_OK;
      case kStop:
        playing_ = false;
        log("stop");
        return S_OK;
      case kIsPlaying:
        if (failing(L"IsPlaying")) return E_FAIL;
        return answer(result, VT_BOOL, [&](VARIANT& v) { v.boolVal = moviePlays() ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    // Ids outside the switch land here, including a failing put on an unknown id.
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  // Deactivates and drops the client site before the object stops counting as live.
  ~MovieControl() {
    InPlaceDeactivate();
    SetClientSite(nullptr);
    log("destroyed");
    --liveObjects;
  }

  template <class Fill>
  static HRESULT answer(VARIANT* result, VARTYPE type, Fill fill) {
    if (!result) return S_OK;
    VariantInit(result);
    result->vt = type;
    fill(*result);
    return S_OK;
  }

  static bool boolArgument(DISPPARAMS* params) {
    VARIANT v;
    VariantInit(&v);
    // An argument that cannot be converted to a boolean reads as false.
    if (FAILED(VariantChangeType(&v, &params->rgvarg[0], 0, VT_BOOL))) return false;
    return v.boolVal != VARIANT_FALSE;
  }

  // For example, with lengthMs_ 2500 and started_ at tick 10000, the movie plays until tick 12500.
  // With -1 it plays until Stop or a false put.
  bool moviePlays() const {
    if (!playing_) return false;
    return lengthMs_ < 0 || GetTickCount64() - started_ < static_cast<unsigned long long>(lengthMs_);
  }

  // Starts at 1 for the creator. CreateInstance releases that reference after its QueryInterface.
  std::atomic<ULONG> references_{1};
  IOleClientSite* clientSite_ = nullptr;
  IOleInPlaceSite* inPlaceSite_ = nullptr;
  HWND window_ = nullptr;
  std::wstring movie_;
  bool menu_ = true;  // a control offers its menu until told otherwise
  bool playing_ = false;
  long long lengthMs_ = 0;
  unsigned long long started_ = 0;
};

// A single static object. Its reference counting never frees anything; it only adjusts
// liveObjects, so the DLL stays loaded while factory pointers are held.
class Factory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override {
    ++liveObjects;
    return 2;
  }
  STDMETHODIMP_(ULONG) Release() override {
    --liveObjects;
    return 1;
  }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    // SSS_TEST_CONTROL_FAIL=CreateInstance makes creation fail before any object exists.
    if (failing(L"CreateInstance")) return E_FAIL;
    auto* control = new MovieControl;
    // QueryInterface adds a reference and Release drops the initial one. If the interface is not
    // supported, the count reaches zero, the object is deleted and out stays null.
    const HRESULT hr = control->QueryInterface(iid, out);
    control->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL lock) override {
    // Locks are counted so that DllCanUnloadNow refuses to unload while any are held.
    lock ? ++serverLocks : --serverLocks;
    return S_OK;
  }
};

Factory factory;

}  // namespace

extern "C" {

// Registers the window class when the DLL loads, so DoVerb can create windows of it. Thread attach
// and detach calls are switched off.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    dllInstance = instance;
    DisableThreadLibraryCalls(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
    log("loaded");
  } else if (reason == DLL_PROCESS_DETACH) {
    // Unregisters the class when the DLL unloads, using the same instance it was registered with.
    UnregisterClassW(kWindowClass, instance);
    log("unloaded");
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Only the movie control's class id is served. Any other id gets CLASS_E_CLASSNOTAVAILABLE.
  if (classId != testcontrol::kClassId) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() {
  // Unloading is allowed only when no objects, no factory references and no server locks remain.
  return liveObjects == 0 && serverLocks == 0 ? S_OK : S_FALSE;
}

}  // extern "C"
