#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/synchronize.h"
#include "platform/window.h"
#include "screensaver/screen_saver.h"

// The application object: the hidden top-level window that carries the program's title, the
// command line, the message loop with its application-wide message hook, termination, and the
// UI-thread end of Synchronize.
class TApplication : public screensaver::ApplicationServices {
 public:
  explicit TApplication(std::wstring title);
  ~TApplication() override;

  const std::wstring& Title() const override { return title_; }
  HWND Handle() const override { return window_.handle(); }
  void Terminate() override;
  std::wstring ParamStr(size_t index) const override;
  bool Terminated() const { return terminated_; }

  // Shows the main form (unless termination was requested) and runs the message loop until the
  // program ends.
  void Run(platform::Form& mainForm);

  // Sees every queued message before it is dispatched; setting `handled` consumes it.
  std::function<void(MSG& message, bool& handled)> OnMessage;

  platform::Synchronizer& synchronizer() { return *synchronizer_; }

 private:
  class AppWindow : public platform::Window {
   public:
    explicit AppWindow(const std::wstring& title);
    ~AppWindow() override { destroy(); }
  };

  std::wstring title_;
  std::vector<std::wstring> params_;
  AppWindow window_;
  std::unique_ptr<platform::Synchronizer> synchronizer_;
  bool terminated_ = false;
};
