#pragma once

#include <atomic>

namespace platform {

// Live handles made by the platform wrappers, by kind. The system's own counters read 0 under
// Wine, so a long-running test reads these to see that nothing grows per item.
enum class ResourceKind {
  GdiObject,
  DeviceContext,
  Window,
  RegistryKey,
  Module,
  Hook,
  Timer,
  KernelHandle,
  MediaDevice,  // open MCI devices
  ComObject,    // hosted controls we hold and the site objects we give them (alive until the control lets go)
  Count
};

class ResourceCounters {
 public:
  static void created(ResourceKind kind) { counters_[index(kind)].fetch_add(1, std::memory_order_relaxed); }
  static void released(ResourceKind kind) { counters_[index(kind)].fetch_sub(1, std::memory_order_relaxed); }
  static long alive(ResourceKind kind) { return counters_[index(kind)].load(std::memory_order_relaxed); }

 private:
  static constexpr int index(ResourceKind kind) { return static_cast<int>(kind); }
  static inline std::atomic<long> counters_[static_cast<int>(ResourceKind::Count)]{};
};

}  // namespace platform
