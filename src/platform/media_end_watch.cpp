#include "platform/media_end_watch.h"

namespace platform {

void MediaEndWatch::Start(int64_t nowMs, std::optional<int64_t> lengthMs, int64_t fallbackMs) {
  if (lengthMs && *lengthMs <= 0) lengthMs.reset();
  lengthMs_ = lengthMs;
  deadlineMs_ = nowMs + (lengthMs ? *lengthMs + kOverrunMs : fallbackMs);
  lastPositionMs_.reset();
  advanced_ = false;
  advancedAtMs_ = nowMs;
  watching_ = true;
}

bool MediaEndWatch::End() {
  if (!watching_) return false;
  watching_ = false;
  return true;
}

bool MediaEndWatch::Notified() { return End(); }

bool MediaEndWatch::Sampled(int64_t nowMs, const MediaSample& sample) {
  if (!watching_) return false;
  if (nowMs >= deadlineMs_) return End();
  if (sample.mode == MediaMode::Stopped) return End();
  if (!sample.positionMs) return false;
  const int64_t position = *sample.positionMs;
  if (lengthMs_ && position >= *lengthMs_) return End();
  if (!lastPositionMs_ || position != *lastPositionMs_) {
    advanced_ = advanced_ || lastPositionMs_.has_value();
    lastPositionMs_ = position;
    advancedAtMs_ = nowMs;
    return false;
  }
  // A play that has not moved yet may still be starting (a decoder warming up): only the deadline
  // ends it. One that moved and then stands still has stalled, unless it is paused or seeking.
  return advanced_ && sample.mode != MediaMode::Other && nowMs - advancedAtMs_ >= kStuckMs && End();
}

}  // namespace platform
