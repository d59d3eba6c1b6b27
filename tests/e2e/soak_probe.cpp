// The soak run's probe (scripts/soak.sh): runs the player's show for a number of items and
// watches it.
//   soak_probe <player.scr> <items> <log file>
// The player appends a line of its live handle counts as it leaves every item (SSS_RESOURCE_LOG names
// the file); every 100 items the probe samples the player's memory. It passes when memory grew by
// at most 2 % or 5 MB over the last 500 items and the handle counts as the show leaves an item
// are those of the first time it left that item.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "thread_count.h"

namespace {

struct Sample {
  int items;
  SIZE_T pagefile, workingSet;
};

std::vector<std::string> readLines(const char* file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The handle counts of a line, without its item number.
std::string countsOf(const std::string& line) { return line.substr(line.find(' ') + 1); }

BOOL CALLBACK closeWindowOfProcess(HWND window, LPARAM id) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(id) && IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

void closeWindowsOf(DWORD processId) { EnumWindows(closeWindowOfProcess, static_cast<LPARAM>(processId)); }

// Growth within the allowance: at most 2 % of the first value or 5 MB.
bool withinAllowance(SIZE_T first, SIZE_T last) {
  if (last <= first) return true;
  const double growth = static_cast<double>(last - first);
  return growth <= 0.02 * static_cast<double>(first) || growth <= 5.0 * 1024 * 1024;
}

// Growth over the last 500 items: the last sample against the lowest one from item N - 500 on, so
// a passing bulge early in that stretch cannot hide a rise at its end.
bool reportMemory(const std::vector<Sample>& samples, int items) {
  const int from = std::max(0, items - 500);
  auto window = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.items >= from; });
  if (window == samples.end() || samples.back().items < items) {
    std::printf("memory: not enough samples\n");
    return false;
  }
  auto lowest = [&](SIZE_T Sample::*field) {
    SIZE_T low = (*window).*field;
    for (auto s = window; s != samples.end(); ++s) low = std::min(low, (*s).*field);
    return low;
  };
  const Sample& last = samples.back();
  const SIZE_T pagefileLow = lowest(&Sample::pagefile), workingSetLow = lowest(&Sample::workingSet);
  const bool pagefileOk = withinAllowance(pagefileLow, last.pagefile);
  const bool workingSetOk = withinAllowance(workingSetLow, last.workingSet);
  std::printf("memory over items %d..%d, last sample against the lowest: PagefileUsage %+.1f KiB (%s), "
              "WorkingSetSize %+.1f KiB (%s)\n",
              window->items, last.items, (static_cast<double>(last.pagefile) - pagefileLow) / 1024,
              pagefileOk ? "ok" : "GREW", (static_cast<double>(last.workingSet) - workingSetLow) / 1024,
              workingSetOk ? "ok" : "GREW");
  return pagefileOk && workingSetOk;
}

// Each line is "<item> <counts>": the counts as the show leaves that item. An item of another
// kind holds other things while it is left (a movie its watch timer), so each item is held
// against its own first line: a leak grows from round to round.
bool reportCounts(const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  std::map<std::string, std::string> firstOfItem;
  int differing = 0;
  for (const std::string& line : lines) {
    const std::string item = line.substr(0, line.find(' '));
    const auto [first, isFirst] = firstOfItem.emplace(item, countsOf(line));
    if (isFirst || countsOf(line) == first->second) continue;
    if (differing++ < 5)
      std::printf("  counts leaving item %s (%s) differ from its first round's\n", line.c_str(), first->second.c_str());
  }
  std::printf("handle counts (gdi dc window regkey module hook timer kernel media com) leaving item %s: %s; "
              "%d of %zu lines differ from their item's first\n",
              lines.front().substr(0, lines.front().find(' ')).c_str(), countsOf(lines.front()).c_str(), differing,
              lines.size());
  return differing == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: soak_probe <player.scr> <items> <log file>\n");
    return 2;
  }
  const char* player = argv[1];
  const int items = std::atoi(argv[2]);
  const char* log = argv[3];
  DeleteFileA(log);
  SetEnvironmentVariableA("SSS_RESOURCE_LOG", log);

  std::string commandLine = std::string(1, '"').append(player).append("\" /s");
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;  // null standard handles: no pipe waits for the player
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(player, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot start %s\n", player);
    return 2;
  }
  CloseHandle(process.hThread);

  std::vector<Sample> samples;
  std::vector<std::string> lines;
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(items) * 4000 + 60000;
  std::printf("%6s %14s %14s %8s  %s\n", "items", "Pagefile KiB", "WorkingSet KiB", "threads", "handle counts");
  while (static_cast<int>(lines.size()) < items && GetTickCount64() < deadline &&
         WaitForSingleObject(process.hProcess, 250) == WAIT_TIMEOUT) {
    lines = readLines(log);
    const int done = static_cast<int>(lines.size());
    // Every hundredth item, and the last.
    const int due = std::min(items, (samples.empty() ? 0 : samples.back().items) / 100 * 100 + 100);
    if (done < due) continue;
    // The line comes as an item starts loading; the sample waits until the item stands on screen,
    // so that no picture or transition buffer of the moment counts.
    Sleep(400);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    if (!GetProcessMemoryInfo(process.hProcess, &memory, sizeof(memory))) continue;
    samples.push_back({due, memory.PagefileUsage, memory.WorkingSetSize});
    std::printf("%6d %14.0f %14.0f %8d  %s\n", samples.back().items, memory.PagefileUsage / 1024.0,
                memory.WorkingSetSize / 1024.0, threadsOf(process.dwProcessId), countsOf(lines.back()).c_str());
    std::fflush(stdout);
  }
  const bool ran = static_cast<int>(lines.size()) >= items;
  if (!ran) std::printf("the show stopped after %zu of %d items\n", lines.size(), items);

  closeWindowsOf(process.dwProcessId);
  DWORD exitCode = 0;
  if (WaitForSingleObject(process.hProcess, 15000) != WAIT_OBJECT_0) {
    std::printf("the player did not close; terminated\n");
    TerminateProcess(process.hProcess, 99);
    exitCode = 99;
  } else {
    GetExitCodeProcess(process.hProcess, &exitCode);
  }
  CloseHandle(process.hProcess);

  const bool memoryOk = reportMemory(samples, items);
  const bool countsOk = reportCounts(lines);
  std::printf("soak %s: %zu items, exit code %lu\n", ran && memoryOk && countsOk && exitCode == 0 ? "PASSED" : "FAILED",
              lines.size(), exitCode);
  return ran && memoryOk && countsOk && exitCode == 0 ? 0 : 1;
}
