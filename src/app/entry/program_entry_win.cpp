/*
 * Windows GUI entry point that ignores its arguments and returns RunProgram's exit code.
 */
#include "app/program.h"
#include "platform/win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return RunProgram(); }
