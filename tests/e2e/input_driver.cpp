/*
 * Turns pointer and keyboard gestures into synthetic input through SendInput. Each gesture's
 * events go out in one SendInput call, so that no other input lands between them; heldClickAt is
 * the only one split in two, with a Sleep between the down and the up. clickAt and heldClickAt
 * both place the pointer with SetCursorPos and then repeat the move as an absolute SendInput move,
 * while rightClickAt and movePointerTo rely on the absolute move alone.
 */
#include "input_driver.h"

namespace {

// The absolute coordinate (0..65535) that lands on pixel `pixel` of `size` pixels.
LONG absoluteCoordinate(LONG pixel, int size) { return static_cast<LONG>((pixel * 65536 + size - 1) / size); }

// Both events leave dx and dy zero and carry no move flag, so the button acts wherever the pointer
// already is.
void pressButton(DWORD down, DWORD up) {
  INPUT clicks[2]{};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = down;
  clicks[1].mi.dwFlags = up;
  SendInput(2, clicks, sizeof(INPUT));
}

}  // namespace

void placePointer(POINT at) { SetCursorPos(at.x, at.y); }

void movePointerTo(POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // The pixel is scaled into the 0..65535 range by rounding up, so it lands on the wanted pixel:
  // pixel 400 on an 800-pixel screen gives (400 * 65536 + 799) / 800 = 32768.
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
    // The scan code is filled in alongside the virtual key for programs that read scan codes
    // rather than virtual keys.
    key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
  }
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

void clickAt(POINT at) {
  // The pointer is placed twice, with SetCursorPos and then with an absolute move, so that it
  // reaches the point before and after a full-screen window shows.
  SetCursorPos(at.x, at.y);
  movePointerTo(at);
  pressButton(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

void heldClickAt(POINT at, DWORD heldMs) {
  SetCursorPos(at.x, at.y);
  movePointerTo(at);
  INPUT down{};
  down.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &down, sizeof(INPUT));
  Sleep(heldMs);
  INPUT up = down;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &up, sizeof(INPUT));
}

void rightClickAt(POINT at) {
  movePointerTo(at);
  pressButton(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

void typeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT keys[2]{};
    for (INPUT& key : keys) {
      key.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the UTF-16 unit travels in wScan and wVk stays zero; a character
      // outside the basic plane goes out as two surrogate units, each with its own down and up.
      key.ki.wScan = c;
      key.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    // The bitwise OR keeps KEYEVENTF_UNICODE set on the up event.
    keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
  }
}

void pressKeyWith(WORD modifier, WORD virtualKey) {
  INPUT keys[4]{};
  // Modifier down, key down, key up, modifier up, all in one call.
  const WORD order[4] = {modifier, virtualKey, virtualKey, modifier};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = order[i];
    keys[i].ki.wScan = static_cast<WORD>(MapVirtualKeyW(order[i], MAPVK_VK_TO_VSC));
    if (i >= 2) keys[i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  SendInput(4, keys, sizeof(INPUT));
}
