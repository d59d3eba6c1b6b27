#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The device's mode as its status reports it.
enum class MediaMode {
  Playing,
  Stopped,
  Other,    // opening, seeking, paused or not ready: neither playing nor ended
  Unknown,  // the device refused the question
};

// One look at a playing device.
struct MediaSample {
  MediaMode mode = MediaMode::Unknown;
  std::optional<int64_t> positionMs;  // nothing when the device refused it
};

// Decides when a play has ended, from two sources that either may fail under some devices: the
// device's end-of-play notification, and its status sampled at a low rate while it plays. A play
// ends at the first of: a notification (success or failure); a sample that says stopped, or a
// position at its length; a position that moved and then stands still for kStuckMs; the time of its length
// plus kOverrunMs; or, when the device reports no length, the fallback bound. It ends once: a
// second notification, or one after the status ended the play, is ignored.
class MediaEndWatch {
 public:
  // How often the status is worth a look while a play is watched.
  static constexpr int kSampleMs = 500;
  // How far past its length a play may run, and how long its position may stand still.
  static constexpr int64_t kOverrunMs = 2000;
  static constexpr int64_t kStuckMs = 3000;

  // A play begins at `nowMs`, `lengthMs` long when the device tells (a length of 0 counts as
  // none); without a length it ends `fallbackMs` after its start.
  void Start(int64_t nowMs, std::optional<int64_t> lengthMs, int64_t fallbackMs);
  // Nothing is watched any more (the play was stopped or closed by its owner).
  void Stop() { watching_ = false; }
  bool Watching() const { return watching_; }

  // An end-of-play notification arrived. True when it ends the play.
  bool Notified();
  // The status at `nowMs`. True when it ends the play.
  bool Sampled(int64_t nowMs, const MediaSample& sample);

 private:
  bool End();

  bool watching_ = false;
  int64_t deadlineMs_ = 0;
  std::optional<int64_t> lengthMs_;
  std::optional<int64_t> lastPositionMs_;
  bool advanced_ = false;     // the position has moved since the start
  int64_t advancedAtMs_ = 0;  // when the position last moved (or the play started)
};

}  // namespace platform
