#pragma once

#include <optional>
#include <vector>

#include "core/rect.h"

namespace show {

struct MonitorInfo {
  Rect bounds;  // in virtual-screen coordinates; may be negative
  bool primary = false;
};

// Whether the show uses a second monitor.
bool UseDualMonitor(const std::vector<MonitorInfo>& monitors, bool disableTwoMonitors);

// Bounds of the second-monitor window: the second monitor of the system's list, or the first
// in the list that is not the primary one when the list happens to start with another
// monitor (the window must never cover the primary screen a second time).
std::optional<Rect> SecondWindowBounds(const std::vector<MonitorInfo>& monitors);

// Picture items alternate between the monitors, the first on the primary one.
class MonitorAlternation {
 public:
  // Chooses the monitor of the next picture item; true for the primary one.
  bool Next(bool dualMonitor) {
    onPrimary_ = dualMonitor ? !onPrimary_ : true;
    return onPrimary_;
  }
  bool onPrimary() const { return onPrimary_; }

 private:
  bool onPrimary_ = false;
};

}  // namespace show
