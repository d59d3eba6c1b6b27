// Injected into the player by the tests: reports which system commands reach DefWindowProc.
// Every HCBT_SYSCOMMAND sets the event "sss-e2e-syscommand-XXXX" (the command in hex) when the
// test created it, and is then refused, so nothing the test sends is carried out.
#include <windows.h>

#include <cwchar>

extern "C" __declspec(dllexport) LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_SYSCOMMAND) {
    wchar_t name[64];
    swprintf(name, 64, L"sss-e2e-syscommand-%04X", static_cast<unsigned>(wParam & 0xFFFF));
    if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
      SetEvent(event);
      CloseHandle(event);
    }
    return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
