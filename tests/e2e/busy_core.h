#pragma once

#include "player_process.h"
#include "windows_probe.h"

// One run of the busy helper (e2e_busy.exe), which keeps a core busy beside what a timing test
// measures; ended with the object.
class BusyCore {
 public:
  BusyCore() : process_(testProgramFolder() + L"e2e_busy.exe", L"") {}
  bool started() const { return process_.started(); }

 private:
  PlayerProcess process_;
};
