/*
 * Implements TScreenSaver on Win32: Activate maps the mode letter of ParamStr(1) to a Start
 * method, which fires its Before event, reshapes the owner form or runs a system dialog when its
 * flag allows, and fires its Active event. The full-screen start also subclasses the owner window
 * to refuse the system's own screen-saver command, and the destructor undoes that hook, the
 * running flag, the hidden cursor and the disabled display-settings window. Password dialogs come
 * from functions looked up at run time in system libraries.
 */
#include "screensaver/screen_saver.h"

#include "platform/handles.h"
#include "platform/system_library.h"

namespace screensaver {

namespace {

// The property under which the subclassed owner window keeps a pointer to its component, for
// OwnerWndProcEntry.
constexpr wchar_t kComponentProperty[] = L"SSS.TScreenSaver";

using PwdChangePasswordFn = DWORD(WINAPI*)(LPCSTR provider, HWND parent, UINT reserved1, UINT reserved2);
using VerifyScreenSavePwdFn = BOOL(WINAPI*)(HWND parent);

// The host of a preview or password request, when the second parameter names a window.
HWND hostWindowParam(const std::wstring& param) {
  auto value = windowHandleParam(param);
  // Invalid or absent parameters and "0" give null; the 32-bit value is zero-extended, so "-1"
  // gives handle value 4294967295.
  return value ? reinterpret_cast<HWND>(static_cast<uintptr_t>(*value)) : nullptr;
}

void setDisplayPropertiesEnabled(bool enabled, bool bringToForeground) {
  if (HWND dialog = FindDisplayPropertiesWindow()) {
    EnableWindow(dialog, enabled ? TRUE : FALSE);
    if (bringToForeground) SetForegroundWindow(dialog);
  }
}

// The user's "ask for a password" flag; older systems keep it as a number, newer ones as text.
bool screenSavePasswordRequired() {
  HKEY raw = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &raw) != ERROR_SUCCESS) return false;
  platform::RegKey key(raw);
  BYTE data[64] = {};
  DWORD type = 0;
  // One wchar_t is held back so a string that fills the buffer still ends in a zeroed character
  // for _wtoi; longer values fail the query and read as no password.
  DWORD size = sizeof(data) - sizeof(wchar_t);
  if (RegQueryValueExW(key.get(), L"ScreenSaveUsePassword", nullptr, &type, data, &size) != ERROR_SUCCESS) return false;
  if (type == REG_DWORD && size == sizeof(DWORD)) return *reinterpret_cast<DWORD*>(data) != 0;
  // _wtoi reads leading digits, so "1" asks for a password while "0" or text without digits does
  // not.
  if (type == REG_SZ) return _wtoi(reinterpret_cast<const wchar_t*>(data)) != 0;
  return false;
}

}  // namespace

HWND FindDisplayPropertiesWindow() { return FindWindowW(nullptr, L"Display Properties"); }

TScreenSaver::TScreenSaver(platform::Form& owner, ApplicationServices& application)
    : owner_(owner), application_(application) {}

TScreenSaver::~TScreenSaver() {
  UnhookOwner();
  if (ModeLetter() == L'C') setDisplayPropertiesEnabled(true, false);
  if (SystemKeysDisabled) SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
  // ShowCursor keeps a counter; this TRUE balances the FALSE of a full-screen start made with the
  // same flag.
  if (AutoMouseHide) ShowCursor(TRUE);
}

void TScreenSaver::Loaded() {
  bool panelOwned = false;
  // The panel is kept only when it is one of the owner's panels; a null or foreign pointer falls
  // back to the message box.
  for (const auto& panel : owner_.panels()) panelOwned |= panel.get() == ConfigurationBoxPanel;
  if (!panelOwned) {
    ConfigurationBoxStyle = TConfigBoxStyle::cbsMessageDlg;
    ConfigurationBoxPanel = nullptr;
  } else if (AutoPanelHide) {
    ConfigurationBoxPanel->setVisible(false);
  }
  if (AutoEnable) Activate();
}

void TScreenSaver::Activate() {
  // Any letter without its own case, including 0, opens the configuration box; e.g. "/c:1234" or
  // no parameter at all.
  switch (requestForLetter(ModeLetter())) {
    case Request::Preview: StartPreview(); break;
    case Request::MainSaver: StartMainSaver(); break;
    case Request::PasswordSetting: StartPasswordSetting(); break;
    case Request::ConfigBox: StartConfigBox(); break;
  }
}

namespace {

struct CaptionSearch {
  const std::wstring* caption;
  HWND found;
};

BOOL CALLBACK findTopLevelByCaption(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<CaptionSearch*>(param);
  wchar_t caption[256];
  int length = GetWindowTextW(hwnd, caption, 256);
  // Only a window without parent whose whole caption, read up to 255 characters, equals the title
  // matches; FALSE stops at the first.
  if (GetParent(hwnd) == nullptr && *search->caption == std::wstring(caption, length)) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Only our own application window: another program's window with the same caption is not ours
// to hide.
void TScreenSaver::hideTaskbarWindow() {
  CaptionSearch search{&application_.Title(), nullptr};
  EnumThreadWindows(GetCurrentThreadId(), findTopLevelByCaption, reinterpret_cast<LPARAM>(&search));
  if (search.found) ShowWindow(search.found, SW_HIDE);
}

void TScreenSaver::setApplicationToolWindow() {
  SetWindowLongW(application_.Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
}

void TScreenSaver::StartPreview() {
  fire(OnBeforePreviewActive);
  if (PreviewWindow) {
    hideTaskbarWindow();
    setApplicationToolWindow();
    // A number that names no window is treated like no number: re-parenting under nothing would
    // leave a hidden child window that nobody ever closes.
    HWND host = hostWindowParam(application_.ParamStr(2));
    if (host && IsWindow(host)) {
      HWND form = owner_.handle();
      // The form takes the host's styles plus WS_CHILD and WS_DISABLED, so it can live inside the
      // host and takes no input itself.
      SetWindowLongW(form, GWL_STYLE, GetWindowLongW(host, GWL_STYLE) | WS_CHILD | WS_DISABLED);
      SetWindowLongW(form, GWL_EXSTYLE, GetWindowLongW(host, GWL_EXSTYLE));
      SetParent(form, host);
      owner_.setPosition(platform::FormPosition::poDesigned);
      RECT bounds = owner_.boundsRect();
      if (AutoMaximize) {
        owner_.setBounds(bounds.left, bounds.top, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
      }
      // scaleBy gets the preview width 152 over the form's current width, e.g. 152 and 1024 after
      // AutoMaximize on a 1024-pixel-wide screen; the form then takes 152 by 112 at the host's top
      // left corner.
      owner_.scaleBy(152, owner_.width());
      owner_.setBounds(0, 0, 152, 112);
    }
  }
  fire(OnPreviewActive);
}

void TScreenSaver::StartMainSaver() {
  fire(OnBeforeMainSaverActive);
  if (MainScreenSaver) {
    hideTaskbarWindow();
    // Tells the system a screen saver runs; the destructor clears it again under the same flag.
    if (SystemKeysDisabled) SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, TRUE, nullptr, 0);
    if (AutoMouseHide) ShowCursor(FALSE);
    if (AutoMaximize) owner_.setWindowState(platform::WindowState::wsMaximized);
    if (AutoBorderLess) owner_.setBorderStyle(platform::BorderStyle::bsNone);
    if (AutoOnTop) owner_.setFormStyle(platform::FormStyle::fsStayOnTop);
  }
  // Hooked even with MainScreenSaver off, so SC_SCREENSAVE is refused in every S request whose
  // owner has a window.
  HookOwner();
  fire(OnMainSaverActive);
}

void TScreenSaver::StartConfigBox() {
  fire(OnBeforeConfigBoxActive);
  const bool fromDisplaySettings = ModeLetter() == L'C';
  if (ConfigurationBox) {
    // The panel style needs a panel that Loaded accepted; otherwise the message box runs.
    if (ConfigurationBoxStyle == TConfigBoxStyle::cbsPanel && ConfigurationBoxPanel) {
      for (const auto& panel : owner_.panels()) {
        if (panel->name() != ConfigurationBoxPanel->name()) panel->setVisible(false);
      }
      ConfigurationBoxPanel->setVisible(true);
      ConfigurationBoxPanel->setBounds(0, 0, ConfigurationBoxPanel->width(), ConfigurationBoxPanel->height());
      ConfigurationBoxPanel->bringToFront();
      owner_.setWindowState(platform::WindowState::wsNormal);
      owner_.setBorderStyle(platform::BorderStyle::bsDialog);
      owner_.setClientSize(ConfigurationBoxPanel->width(), ConfigurationBoxPanel->height());
      owner_.setPosition(platform::FormPosition::poScreenCenter);
      // The display-settings window stays disabled and in front until the destructor re-enables
      // it, as this path leaves the program running.
      if (fromDisplaySettings) setDisplayPropertiesEnabled(false, true);
    } else {
      if (fromDisplaySettings) setDisplayPropertiesEnabled(false, false);
      if (owner_.windowState() != platform::WindowState::wsNormal) {
        owner_.setWindowState(platform::WindowState::wsNormal);
      }
      RECT bounds = owner_.boundsRect();
      // Moves the form off screen to the left, e.g. a 400-wide form to x = -500, so only the
      // message box shows.
      owner_.setBounds(-owner_.width() - 100, bounds.top, owner_.width(), owner_.height());
      MessageBoxW(owner_.handle(), ConfigurationBoxMessage.c_str(), application_.Title().c_str(),
                  MB_OK | MB_ICONINFORMATION);
      fire(OnConfigBoxActive);
      if (fromDisplaySettings) setDisplayPropertiesEnabled(true, true);
      application_.Terminate();
    }
  }
  fire(OnConfigBoxActive);
}

void TScreenSaver::StartPasswordSetting() {
  fire(OnBeforePasswordSet);
  if (PasswordSetting) {
    hideTaskbarWindow();
    owner_.setWindowState(platform::WindowState::wsMinimized);
    setApplicationToolWindow();
    // Loaded by full path from the system directory; if it or the function is missing, no dialog
    // shows and the program still ends.
    if (platform::Module mpr = platform::loadSystemLibrary(L"MPR.DLL")) {
      auto change = reinterpret_cast<PwdChangePasswordFn>(
          reinterpret_cast<void*>(GetProcAddress(mpr.get(), "PwdChangePasswordA")));
      if (change) change("SCRSAVE", hostWindowParam(application_.ParamStr(2)), 0, 0);
    }
  }
  fire(OnPasswordSet);
  if (PasswordSetting) application_.Terminate();
}

bool TScreenSaver::CheckPassword() {
  // Taken before anything else so the verification dialog is parented to the window that was in
  // front.
  HWND foreground = GetForegroundWindow();
  // Shown first so the password dialog can be used; hidden again only when verification fails.
  if (AutoMouseHide) ShowCursor(TRUE);
  if (ModeLetter() != L'S') return true;
  if (!screenSavePasswordRequired()) return true;
  platform::Module library = platform::loadSystemLibrary(L"PASSWORD.CPL");
  if (!library) return true;
  auto verify = reinterpret_cast<VerifyScreenSavePwdFn>(
      reinterpret_cast<void*>(GetProcAddress(library.get(), "VerifyScreenSavePwd")));
  if (!verify) return true;
  // Only the low byte of the result counts; e.g. 0x100 reads as not confirmed.
  bool confirmed = (verify(foreground) & 0xFF) != 0;
  if (!confirmed && AutoMouseHide) ShowCursor(FALSE);
  return confirmed;
}

void TScreenSaver::HookOwner() {
  HWND hwnd = owner_.handle();
  // Without a window there is nothing to hook; a second hook would save this very procedure as the
  // previous one.
  if (!hwnd || previousWndProc_) return;
  SetPropW(hwnd, kComponentProperty, this);
  previousWndProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TScreenSaver::OwnerWndProcEntry)));
  hookedWindow_ = hwnd;
}

void TScreenSaver::UnhookOwner() {
  if (!previousWndProc_) return;
  // A window already destroyed has nothing to restore; the fields are cleared either way so
  // HookOwner can run again.
  if (IsWindow(hookedWindow_)) {
    SetWindowLongPtrW(hookedWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWndProc_));
    RemovePropW(hookedWindow_, kComponentProperty);
  }
  previousWndProc_ = nullptr;
  hookedWindow_ = nullptr;
}

LRESULT CALLBACK TScreenSaver::OwnerWndProcEntry(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TScreenSaver*>(GetPropW(hwnd, kComponentProperty));
  if (!self || !self->previousWndProc_) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->OwnerWndProc(hwnd, message, wParam, lParam);
}

LRESULT TScreenSaver::OwnerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The system's own start of a screen saver is refused while this one runs.
  if (message == WM_SYSCOMMAND && wParam == SC_SCREENSAVE) return 0;
  // Saved first because WM_NCDESTROY clears previousWndProc_ below, and that message must still
  // reach the original procedure.
  WNDPROC previous = previousWndProc_;
  if (message == WM_NCDESTROY) {
    // The window goes away with its procedure chain; nothing is left to restore.
    RemovePropW(hwnd, kComponentProperty);
    previousWndProc_ = nullptr;
    hookedWindow_ = nullptr;
  }
  return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

}  // namespace screensaver
