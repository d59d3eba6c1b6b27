#include "app/program.h"

#include <memory>

#include "app/application.h"
#include "app/ss_window.h"

namespace {

constexpr wchar_t kApplicationTitle[] = L"Screen Saver";

// Installs the Flash control from the package (a later part of the program); nothing yet.
void RegisterFlashPlayerFromPackage() {}

}  // namespace

int RunProgram() {
  TApplication application(kApplicationTitle);
  std::unique_ptr<TSSWindow> window;
  try {
    window = std::make_unique<TSSWindow>(application);
  } catch (const platform::EOleSysError&) {
    window.reset();
    RegisterFlashPlayerFromPackage();
    try {
      window = std::make_unique<TSSWindow>(application);
    } catch (...) {
      window.reset();
      MessageBoxW(nullptr, L"Unable to find Macromedia Shockwave Flash.", kApplicationTitle, MB_ICONWARNING | MB_OK);
      application.Terminate();
    }
  }
  if (!application.Terminated() && window) {
    // The playlist editor and the about window are created here for the configuration panel
    // once those parts exist.
    application.Run(*window);
  }
  return 0;
}
