// Keeps one core busy for the timing tests, which start it beside what they measure and end it.
// It never outlives two minutes on its own.
#include <windows.h>

int main() {
  const ULONGLONG end = GetTickCount64() + 2 * 60 * 1000;
  volatile unsigned sink = 0;
  while (GetTickCount64() < end)
    for (int i = 0; i < 1000000; ++i) sink = sink + 1;
  return 0;
}
