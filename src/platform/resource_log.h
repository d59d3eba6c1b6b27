#pragma once

namespace platform {

// When the environment variable SSS_RESOURCE_LOG names a file, appends one line to it: `item`
// and the live count of every kind of ResourceCounters, in the order of ResourceKind. Does
// nothing otherwise. A soak run reads the lines to see that no handle outlives its item.
void AppendResourceCounts(int item);

}  // namespace platform
