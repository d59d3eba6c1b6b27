#pragma once

#include <windows.h>

#include "player_process.h"

// Checks shared by the protocol and presentation tests.

bool sameRect(const RECT& a, const RECT& b);
void expectRect(const RECT& actual, const RECT& expected);

// Centred on the screen, to the pixel.
void expectCentred(const RECT& window);

// One window over the whole screen, without caption or border, on top of others, cursor hidden.
void expectFullScreenShow(HWND window);

// Whether PrintScreen and Ctrl+Alt+PrintScreen are held by another program (the player).
void expectPrintScreenHeld(bool held);

// A WM_SYSCOMMAND SC_SCREENSAVE returns 0 and never reaches DefWindowProc, while another system
// command does (seen through the CBT hook, since Wine's DefWindowProc returns 0 for it too).
void expectScreenSaveCommandRefused(HWND window);

// Closes the player's windows as a user would: it ends with exit code 0 and leaves no window.
void closeAndExpectCleanExit(PlayerProcess& run);
