#pragma once

#include <optional>

#include "build_command.h"
#include "build_log.h"
#include "core/bitmap32.h"
#include "manifest.h"

// The checks `build` makes on the items of a plan before it writes anything; see
// buildScreenSaver. Pictures the player cannot read are converted; one that does not decode is
// left out with a warning (an error when strict). Returns the first picture that decodes,
// upright and near the preview's size, when `wantPreview`.
std::optional<Bitmap32> checkItems(BuildPlan& plan, const BuildOptions& options, BuildLog& log, bool wantPreview);

// The sounds and melodies: a kind the player plays stays as it is, the others are converted to
// MP3; a sound that cannot be converted, or of a kind neither plays nor converts, is an error.
void checkTracks(BuildPlan& plan, const BuildOptions& options, BuildLog& log);

// The preview picture from the picture the manifest names for it (a picture other than a BMP),
// or nothing with a warning (an error when strict).
std::optional<Bitmap32> previewSourceOf(const ItemSource& source, const BuildOptions& options, BuildLog& log);
