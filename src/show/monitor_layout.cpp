/*
 * Decides whether a second monitor is used, and places its window on the list's second monitor or,
 * when that one is primary, on the first non-primary monitor.
 */
#include "show/monitor_layout.h"

namespace show {

bool UseDualMonitor(const std::vector<MonitorInfo>& monitors, bool disableTwoMonitors) {
  return monitors.size() > 1 && !disableTwoMonitors;
}

std::optional<Rect> SecondWindowBounds(const std::vector<MonitorInfo>& monitors) {
  if (monitors.size() < 2) return std::nullopt;
  if (!monitors[1].primary) return monitors[1].bounds;
  for (const MonitorInfo& m : monitors)
    if (!m.primary) return m.bounds;
  return std::nullopt;
}

}  // namespace show
