/*
 * Implements the application object. It is a zero-sized hidden tool window under its own class,
 * with the command line split once into params_. Run drives a GetMessageW loop that hands each
 * message to OnMessage, then to dialog-key handling, and only then translates and dispatches it.
 * Terminate posts the quit message once. Run and the destructor close the synchronizer so that
 * waiting workers are released.
 */
#include "app/application.h"

#include <commctrl.h>

#include "platform/dialog_keys.h"
#include "screensaver/command_line.h"

namespace {
constexpr wchar_t kApplicationClass[] = L"SSSApplication";
}

TApplication::AppWindow::AppWindow(const std::wstring& title) {
  registerClass(kApplicationClass, 0);
  platform::CreateArgs args;
  args.className = kApplicationClass;
  args.caption = title;
  args.style = WS_POPUP;
  args.exStyle = WS_EX_TOOLWINDOW;
  args.x = args.y = args.width = args.height = 0;
  create(args);
}

TApplication::TApplication(std::wstring title)
    : title_(std::move(title)),
      params_(screensaver::splitCommandLine(GetCommandLineW())),
      window_(title_),
      synchronizer_(std::make_unique<platform::Synchronizer>()) {
  // The link controls used by the about box and the panel need ICC_LINK_CLASS registered before
  // either creates one.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_LINK_CLASS};
  InitCommonControlsEx(&controls);
}

TApplication::~TApplication() { synchronizer_->close(); }

void TApplication::Terminate() {
  // Repeated calls return here, so only one WM_QUIT is ever posted.
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

std::wstring TApplication::ParamStr(size_t index) const {
  // An index past the end gives an empty string rather than failing.
  return index < params_.size() ? params_[index] : std::wstring();
}

void TApplication::Run(platform::Form& mainForm) {
  if (terminated_) return;
  mainForm.show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    bool handled = false;
    if (OnMessage) OnMessage(message, handled);
    if (handled) continue;
    // Dialog-like windows (the panel, the about box, the editor) take their keys first.
    if (platform::translateDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  terminated_ = true;
  // Workers waiting for the UI thread are released before anything is torn down.
  synchronizer_->close();
}
