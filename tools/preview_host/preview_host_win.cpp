// preview_host <file.scr>: a window with a 152 x 112 preview area, as the display settings
// show one, and the screen saver running in it with /p <window>. Closing the window ends both.
#include <windows.h>

#include <string>

namespace {

LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) {
    MessageBoxW(nullptr, L"usage: preview_host <file.scr>", L"Preview", MB_OK);
    return 2;
  }
  WNDCLASSW cls{};
  cls.lpfnWndProc = hostProc;
  cls.hInstance = instance;
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  cls.lpszClassName = L"PreviewHost";
  RegisterClassW(&cls);
  HWND frame = CreateWindowW(L"PreviewHost", L"Preview", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 220, 190,
                             nullptr, nullptr, instance, nullptr);
  HWND box = CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 24, 24, 152, 112, frame, nullptr,
                           instance, nullptr);
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\" /p " +
                         std::to_wstring(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(box)));
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    MessageBoxW(frame, L"The screen saver could not be started.", L"Preview", MB_OK);
    return 1;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The preview ends with its host, as it does when the display settings close; one that does not
  // (an emulated 32-bit Wine takes seconds to end a process) is stopped, with exit code 1.
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  LocalFree(argv);
  return 0;
}
