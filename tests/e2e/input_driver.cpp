#include "input_driver.h"

namespace {

// The absolute coordinate (0..65535) that lands on pixel `pixel` of `size` pixels.
LONG absoluteCoordinate(LONG pixel, int size) { return static_cast<LONG>((pixel * 65536 + size - 1) / size); }

}  // namespace

void placePointer(POINT at) { SetCursorPos(at.x, at.y); }

void movePointerTo(POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = absoluteCoordinate(at.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = absoluteCoordinate(at.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(input));
}

void pressKey(WORD virtualKey) {
  INPUT keys[2]{};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = virtualKey;
    key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}
