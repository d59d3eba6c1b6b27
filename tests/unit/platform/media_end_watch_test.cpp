#include "platform/media_end_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::MediaEndWatch;
using platform::MediaMode;
using platform::MediaSample;

namespace {

// A device as the watch sees it: its content plays for `playsMs` (its position advancing with
// time, or standing still from `stallsAtMs`), it reports `reportedLengthMs`, it notifies at the
// times listed, and its status works or is refused.
struct FakeDevice {
  std::optional<int64_t> reportedLengthMs{};
  int64_t playsMs = 3000;
  std::vector<int64_t> notifiesAtMs{};
  bool statusWorks = true;
  bool stopsAtEnd = true;  // false: it keeps saying "playing" at its end
  std::optional<int64_t> stallsAtMs{};

  MediaSample at(int64_t t) const {
    if (!statusWorks) return {};
    const int64_t stop = std::min(playsMs, stallsAtMs.value_or(playsMs));
    const bool ended = t >= playsMs;
    return {ended && stopsAtEnd ? MediaMode::Stopped : MediaMode::Playing, std::min(t, stop)};
  }
};

// Drives the watch over a minute of the device's life: samples every kSampleMs, notifications at
// their times (a notification and a sample at the same time: the notification first). Returns
// when the watch said "ended".
std::vector<int64_t> endsOf(const FakeDevice& d, int64_t fallbackMs) {
  MediaEndWatch watch;
  watch.Start(0, d.reportedLengthMs, fallbackMs);
  std::vector<int64_t> ends;
  std::vector<int64_t> notes = d.notifiesAtMs;
  std::sort(notes.begin(), notes.end());
  size_t next = 0;
  for (int64_t t = MediaEndWatch::kSampleMs; t <= 60000; t += MediaEndWatch::kSampleMs) {
    for (; next < notes.size() && notes[next] <= t; ++next)
      if (watch.Notified()) ends.push_back(notes[next]);
    if (watch.Sampled(t, d.at(t))) ends.push_back(t);
  }
  return ends;
}

struct Row {
  const char* name;
  FakeDevice device;
  int64_t fallbackMs;
  int64_t endsAtMs;
};

}  // namespace

TEST(MediaEndWatch, EndsOnceAtTheFirstSourceThatSaysSo) {
  constexpr int64_t kOver = MediaEndWatch::kOverrunMs, kStuck = MediaEndWatch::kStuckMs;
  const Row rows[] = {
      {"notify only (status refused)", {.reportedLengthMs = 3000, .notifiesAtMs = {3100}, .statusWorks = false}, 9000,
       3100},
      {"status only: stopped at its end", {.reportedLengthMs = 3000}, 9000, 3000},
      {"status only: still 'playing' at its length", {.reportedLengthMs = 3000, .stopsAtEnd = false}, 9000, 3000},
      {"position stuck mid-play", {.reportedLengthMs = 20000, .playsMs = 20000, .stallsAtMs = 2000}, 9000,
       2000 + kStuck},
      {"never leaves its start: ends past its length",
       {.reportedLengthMs = 3000, .stopsAtEnd = false, .stallsAtMs = 0},
       9000,
       3000 + kOver},
      {"silent device: ends past its length", {.reportedLengthMs = 3000, .statusWorks = false}, 9000, 3000 + kOver},
      {"length unknown, silent: the fallback bound", {.statusWorks = false}, 7000, 7000},
      {"length reported as 0 is unknown", {.reportedLengthMs = 0, .playsMs = 50000, .stopsAtEnd = false}, 7000, 7000},
      {"length unknown, status says stopped", {.playsMs = 4000}, 7000, 4000},
      {"double notify", {.reportedLengthMs = 3000, .notifiesAtMs = {3000, 3200}, .statusWorks = false}, 9000, 3000},
      {"notify after the status ended it", {.reportedLengthMs = 3000, .notifiesAtMs = {3400}}, 9000, 3000},
      {"notify before the status", {.reportedLengthMs = 3000, .notifiesAtMs = {2900}}, 9000, 2900},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(endsOf(row.device, row.fallbackMs), std::vector<int64_t>{row.endsAtMs}) << row.name;
  }
}

TEST(MediaEndWatch, NothingEndsAPlayItsOwnerStopped) {
  MediaEndWatch watch;
  EXPECT_FALSE(watch.Notified()) << "never started";
  watch.Start(0, 3000, 5000);
  EXPECT_TRUE(watch.Watching());
  watch.Stop();
  EXPECT_FALSE(watch.Watching());
  EXPECT_FALSE(watch.Notified());
  EXPECT_FALSE(watch.Sampled(60000, {MediaMode::Stopped, 3000}));
}

TEST(MediaEndWatch, ARestartedPlayIsWatchedAfresh) {
  MediaEndWatch watch;
  watch.Start(0, 3000, 5000);
  ASSERT_TRUE(watch.Sampled(3000, {MediaMode::Stopped, 3000}));
  // Played again from its start at 10 s: the old position and deadline are forgotten.
  watch.Start(10000, 3000, 5000);
  EXPECT_FALSE(watch.Sampled(10500, {MediaMode::Playing, 500}));
  EXPECT_FALSE(watch.Sampled(12000, {MediaMode::Playing, 2000}));
  EXPECT_TRUE(watch.Sampled(13000, {MediaMode::Playing, 3000}));
}
