#pragma once

#include <windows.h>
#include <tlhelp32.h>

// Threads of a process: the one count of its own that Wine reports (its GDI and USER object and
// handle counts read 0), so a thread or device left behind per item or round shows in it.
// -1 when the system gives no snapshot.
inline int threadsOf(DWORD processId) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == processId) ++count;
  CloseHandle(snapshot);
  return count;
}
