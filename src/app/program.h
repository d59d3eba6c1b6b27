#pragma once

// The program entry: creates the application and the main window and runs the message loop.
// Returns the process exit code.
int RunProgram();
