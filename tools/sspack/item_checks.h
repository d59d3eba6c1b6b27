#pragma once

#include <ostream>

#include "build_command.h"
#include "manifest.h"

// The checks `build` makes on the items of a plan before it writes anything; see
// buildScreenSaver. Converts still WebP pictures to PNG when the options ask for it.
void checkItems(BuildPlan& plan, const BuildOptions& options, std::ostream& warnings);
