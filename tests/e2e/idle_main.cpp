// Keeps one Windows process alive for the whole test run, so that Wine's desktop process does
// not stop between two tests. The test script ends it; it never outlives two hours on its own.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Sleep(2 * 60 * 60 * 1000);
  return 0;
}
