// Every one of the 120 effects at 1920 x 1080 and 3840 x 2160: the worst and the mean step, each
// step with its copies to the screen (the present), next to a memcpy of the frame.
//
// Each effect runs whole, with the step count the show uses at that width for the default speed
// 4, through a target that makes every copy at once into a screen bitmap on the calling thread
// (no thread, no pacing; the present is thus a plain copy of the changed rectangles, what a
// window's copy costs at the least). A step is timed in this thread's CPU time, from the end of
// the previous step's drawing to the end of its own, so the first step carries the effect's
// set-up. The effect runs SSS_BENCH_REPEATS times (default 2) and each step keeps its fastest
// time, which takes out most of the noise of a shared machine.
//
// Counters: worst_ms and mean_ms per step, worst_x_memcpy, steps. Goals: worst <= 9 ms at 4K,
// <= 3 ms at 1080p. --benchmark_filter=effect/10[3-9] picks effects, /3840 a size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/bitmap32.h"
#include "core/draw.h"
#include "show/transition_choice.h"
#include "trans/effect_context.h"
#include "trans/effect_names.h"
#include "trans/transition_engine.h"

namespace {

constexpr int kShowSpeed = 4;

// Draws every copy straight into its screen, on the calling thread.
class ScreenTarget : public trans::TransitionTarget {
 public:
  explicit ScreenTarget(Bitmap32 screen) : screen_(std::move(screen)) {}
  void capture(Bitmap32& frame) override { copyRect(frame, frame.bounds(), screen_, frame.bounds()); }
  void copy(trans::FrameSource, const Bitmap32& source, const Rect& src, const Rect& dst) override {
    copyRect(screen_, dst, source, src);
  }

 private:
  Bitmap32 screen_;
};

// A picture with every channel varying, so no blend or copy can take a uniform shortcut.
Bitmap32 pattern(int w, int h, uint32_t seed) {
  Bitmap32 b(w, h);
  uint32_t v = seed;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = b.row(y);
    for (int x = 0; x < w; ++x) {
      v = v * 1664525u + 1013904223u;
      row[x] = 0xFF000000u | (v >> 8);
    }
  }
  return b;
}

// CPU time of this thread, in seconds: the machine may be shared, and the budget is for one core.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The best of a few memcpy runs of one frame, in seconds.
double frameMemcpySeconds(int w, int h) {
  const size_t bytes = size_t(w) * h * 4;
  std::vector<uint8_t> from(bytes, 1), to(bytes, 2);
  double best = 1e9;
  for (int i = 0; i < 10; ++i) {
    const double start = threadSeconds();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    best = std::min(best, threadSeconds() - start);
  }
  return best;
}

// With interval 0 every step ends in exactly one zero-length sleep, which here only notes the
// time: the step boundaries.
class StepTimes : public trans::StepClock {
 public:
  TimePoint now() override { return {}; }
  void sleep(std::chrono::milliseconds) override { ends.push_back(threadSeconds()); }
  std::vector<double> ends;
};

// The CPU time of each step of one whole run of `effect`.
std::vector<double> stepSeconds(int effect, const Bitmap32& newFrame, const Bitmap32& oldFrame,
                                int steps) {
  ScreenTarget target(oldFrame);
  trans::TransitionFlags flags;
  flags.steps = steps;
  StepTimes times;
  trans::EffectContext ctx(target, flags, newFrame, oldFrame, 0, 1, times);
  const double start = threadSeconds();
  trans::RunEffect(ctx, effect);
  const double end = threadSeconds();
  // An object loop does not wait after its last step.
  if (int(times.ends.size()) < ctx.stepIndex()) times.ends.push_back(end);
  std::vector<double> result;
  double previous = start;
  for (double t : times.ends) {
    result.push_back(t - previous);
    previous = t;
  }
  return result;
}

int repeats() {
  const char* text = std::getenv("SSS_BENCH_REPEATS");
  return text ? std::max(std::atoi(text), 1) : 2;
}

void BM_FrameMemcpy(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const size_t bytes = size_t(w) * h * 4;
  std::vector<uint8_t> from(bytes, 1), to(bytes, 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_Effect(benchmark::State& state, int effect) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const int steps = show::StepsForSpeed(w, kShowSpeed);
  const Bitmap32 newFrame = pattern(w, h, 1), oldFrame = pattern(w, h, 2);
  const double memcpySeconds = frameMemcpySeconds(w, h);
  std::vector<double> best;
  for (auto _ : state) {
    for (int r = 0; r < repeats(); ++r) {
      const std::vector<double> run = stepSeconds(effect, newFrame, oldFrame, steps);
      if (best.empty()) best = run;
      for (size_t i = 0; i < std::min(best.size(), run.size()); ++i) best[i] = std::min(best[i], run[i]);
    }
  }
  if (best.empty()) return state.SkipWithError("the effect drew no step");
  double worst = 0, sum = 0;
  for (double s : best) worst = std::max(worst, s), sum += s;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["mean_ms"] = sum / double(best.size()) * 1e3;
  state.counters["worst_x_memcpy"] = worst / memcpySeconds;
  state.counters["steps"] = double(best.size());
}

const int kSizes[][2] = {{1920, 1080}, {3840, 2160}};

[[maybe_unused]] const bool registered = [] {
  for (const auto& size : kSizes)
    benchmark::RegisterBenchmark("frame_memcpy", BM_FrameMemcpy)
        ->Args({size[0], size[1]})
        ->Unit(benchmark::kMillisecond);
  for (int effect = trans::kFirstEffect; effect <= trans::kLastEffect; ++effect) {
    char name[96];
    std::snprintf(name, sizeof name, "effect/%03d %s", effect,
                  std::string(trans::EffectName(effect)).c_str());
    for (const auto& size : kSizes)
      benchmark::RegisterBenchmark(name, [effect](benchmark::State& s) { BM_Effect(s, effect); })
          ->Args({size[0], size[1]})
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  }
  return true;
}();

}  // namespace
