#include "platform/flash_control.h"

namespace platform {

std::unique_ptr<TShockwaveFlash> createFlashControl(HWND) {
  throw EOleSysError("Class not registered");
}

}  // namespace platform
