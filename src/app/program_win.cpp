#include "app/program.h"

#include <memory>

#include "app/application.h"
#include "app/flash_registration.h"
#include "app/ss_window.h"
#include "platform/ole.h"

namespace {

constexpr wchar_t kApplicationTitle[] = L"Screen Saver";

// The loaded movie control library goes after the window, whose controls come from it; copies
// that earlier runs could not delete go first.
struct FlashPlayerScope {
  FlashPlayerScope() { DeleteStaleFlashCopies(); }
  ~FlashPlayerScope() { ReleaseFlashPlayer(); }
};

}  // namespace

int RunProgram() {
  platform::OleScope ole;
  FlashPlayerScope flashPlayer;
  TApplication application(kApplicationTitle);
  std::unique_ptr<TSSWindow> window;
  try {
    window = std::make_unique<TSSWindow>(application);
  } catch (const platform::EOleSysError&) {
    window.reset();
    RegisterFlashPlayer(L"", true);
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
