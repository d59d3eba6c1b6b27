#pragma once

#include <atomic>

#include "core/bitmap32.h"
#include "core/rect.h"

namespace trans {

// The three pictures a transition copies from.
enum class FrameSource { New, Old, Work };

// Where a transition draws: the show's window, the panel's preview, or a recording in tests.
class TransitionTarget {
 public:
  virtual ~TransitionTarget() = default;

  // Called once on the starting thread, before the worker runs: fills `frame` (already sized)
  // with what the target shows now in the rectangle (0, 0, width, height).
  virtual void capture(Bitmap32& frame) = 0;

  // Called on the worker: copies `src` of `source` to `dst` of the target (stretching when the
  // sizes differ) on the target's own thread, and returns once the copy was made. May throw to
  // end the transition (the target is gone).
  virtual void copy(FrameSource which, const Bitmap32& source, const Rect& src, const Rect& dst) = 0;
};

// The flags shared by the starting thread and the worker. One transition at a time uses them.
struct TransitionFlags {
  std::atomic<bool> running{false};
  std::atomic<bool> stop{false};
  std::atomic<bool> skip{false};
  std::atomic<bool> noFinalCopy{false};
  std::atomic<int> steps{64};
};

}  // namespace trans
