#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/panel.h"
#include "screensaver/command_line.h"

namespace screensaver {

enum class TConfigBoxStyle { cbsMessageDlg, cbsPanel };

// What the component needs from the application object that runs it.
class ApplicationServices {
 public:
  virtual ~ApplicationServices() = default;
  virtual const std::wstring& Title() const = 0;
  virtual HWND Handle() const = 0;           // the application's hidden top-level window
  virtual void Terminate() = 0;              // request the end of the program
  virtual std::wstring ParamStr(size_t index) const = 0;  // "" when absent
};

// Turns its owner form into a Windows screen saver: reads the screen-saver command line, reshapes
// the form for the preview, full-screen and configuration requests or runs the change-password
// dialog, keeps the system from starting another screen saver while the show runs, and asks the
// system to verify the password before the show ends. One instance per program.
class TScreenSaver {
 public:
  using Event = std::function<void(TScreenSaver& sender)>;

  TScreenSaver(platform::Form& owner, ApplicationServices& application);
  // Destroy: undoes what the full-screen start changed in the system, in every mode.
  ~TScreenSaver();
  TScreenSaver(const TScreenSaver&) = delete;
  TScreenSaver& operator=(const TScreenSaver&) = delete;

  bool AutoEnable = true;
  bool AutoMaximize = true;
  bool AutoBorderLess = true;
  bool AutoOnTop = true;
  bool AutoMouseHide = true;
  bool AutoPanelHide = true;
  bool PreviewWindow = true;
  bool MainScreenSaver = true;
  bool ConfigurationBox = true;
  TConfigBoxStyle ConfigurationBoxStyle = TConfigBoxStyle::cbsMessageDlg;
  platform::Panel* ConfigurationBoxPanel = nullptr;
  std::wstring ConfigurationBoxMessage = L"Slideshow screen saver.";
  bool SystemKeysDisabled = true;
  bool PasswordSetting = true;

  Event OnPreviewActive, OnMainSaverActive, OnConfigBoxActive, OnPasswordSet;
  Event OnBeforePreviewActive, OnBeforeMainSaverActive, OnBeforeConfigBoxActive, OnBeforePasswordSet;

  // After the owner's design is complete: validates and hides the panel, dispatches if AutoEnable.
  void Loaded();
  // The dispatch on the mode letter.
  void Activate();
  void StartPreview();
  void StartMainSaver();
  void StartConfigBox();
  void StartPasswordSetting();
  // True when the show may end; asks the system to verify the screen-saver password in the
  // full-screen mode when the user's settings ask for one.
  bool CheckPassword();

  void HookOwner();
  void UnhookOwner();

  wchar_t ModeLetter() const { return modeLetter(application_.ParamStr(1)); }

 private:
  static LRESULT CALLBACK OwnerWndProcEntry(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OwnerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void fire(const Event& event) {
    if (event) event(*this);
  }
  void hideTaskbarWindow();
  void setApplicationToolWindow();

  platform::Form& owner_;
  ApplicationServices& application_;
  WNDPROC previousWndProc_ = nullptr;
  HWND hookedWindow_ = nullptr;
};

// The system's display-settings window that a C request disables while the panel runs.
HWND FindDisplayPropertiesWindow();

}  // namespace screensaver
