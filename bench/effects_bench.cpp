// The time of one transition step of each family's heaviest effect, at 1920 x 1080 and
// 3840 x 2160, next to a memcpy of the same frame measured in the same run.
//
// Each iteration runs one whole effect with interval 0 through a target that performs every copy
// at once into a screen bitmap (no thread, no pacing); the counters report the mean CPU time of
// one step and its ratio to the CPU time of the frame memcpy. N is 200 for both sizes: full-frame families cost the
// same at any N, and strip families draw wider strips per step than at the 4K step counts the
// show would use, so the figures are upper bounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/bitmap32.h"
#include "core/draw.h"
#include "trans/effect_context.h"
#include "trans/families.h"

namespace {

constexpr int kSteps = 200;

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
  std::vector<uint8_t> from(bytes, 1), to(bytes);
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

struct FamilyCase {
  const char* family;
  int effect;  // the effect measured, the family's heaviest
  std::function<void(trans::EffectContext&)> run;
};

const std::vector<FamilyCase>& familyCases() {
  using namespace trans;
  static const std::vector<FamilyCase> cases = {
      {"slides", 19, [](EffectContext& c) { DoSlides(c, 19); }},            // 20 slides
      {"unfolds", 33, [](EffectContext& c) { DoUnfolds(c, 11); }},          // 4 quarter blocks
      {"lines", 47, [](EffectContext& c) { DoUnfolds(c, 25); }},            // 32 strips
      {"line_drops", 65, [](EffectContext& c) { DoLineDrops(c, 1); }},      // column stretched
      {"boxes", 70, [](EffectContext& c) { DoBoxIn(c); }},                  // composes in work
      {"ellipses", 72, [](EffectContext& c) { DoEllipses(c, 2); }},         // outside of a shape
      {"shapes", 87, [](EffectContext& c) { DoShapes(c, 11); }},            // 50 triangles
      {"random_patterns", 99, [](EffectContext& c) { DoRandomPatterns(c, 4); }},  // ellipses
      {"spiral_sweep", 101, [](EffectContext& c) { DoSpiralSweep(c, 1); }},
      {"zooms", 103, [](EffectContext& c) { DoZooms(c, 1); }},              // full-frame scale
      {"fades", 115, [](EffectContext& c) { DoFades(c, 1); }},              // crossfade
      {"fade_unfolds", 117, [](EffectContext& c) { DoFadeUnfolds(c, 1); }},
  };
  return cases;
}

void BM_FrameMemcpy(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const size_t bytes = size_t(w) * h * 4;
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_EffectStep(benchmark::State& state, const FamilyCase& family) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const Bitmap32 newFrame = pattern(w, h, 1), oldFrame = pattern(w, h, 2);
  const double memcpySeconds = frameMemcpySeconds(w, h);
  double seconds = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ScreenTarget target(oldFrame);
    trans::TransitionFlags flags;
    flags.steps = kSteps;
    trans::EffectContext ctx(target, flags, newFrame, oldFrame, 0, 1);
    state.ResumeTiming();
    const double start = threadSeconds();
    family.run(ctx);
    seconds += threadSeconds() - start;
    steps += ctx.stepIndex();
  }
  if (steps == 0) {
    state.SkipWithError("the family drew no step (not built yet)");
    return;
  }
  const double stepSeconds = seconds / double(steps);
  state.counters["step_ms"] = stepSeconds * 1e3;
  state.counters["x_memcpy"] = stepSeconds / memcpySeconds;
  state.counters["steps"] = double(steps) / double(state.iterations());
}

const int kSizes[][2] = {{1920, 1080}, {3840, 2160}};

[[maybe_unused]] const bool registered = [] {
  for (const auto& size : kSizes)
    benchmark::RegisterBenchmark("frame_memcpy", BM_FrameMemcpy)
        ->Args({size[0], size[1]})
        ->Unit(benchmark::kMillisecond);
  for (const FamilyCase& family : familyCases())
    for (const auto& size : kSizes)
      benchmark::RegisterBenchmark(
          (std::string("step/") + family.family + "/" + std::to_string(family.effect)).c_str(),
          [&family](benchmark::State& state) { BM_EffectStep(state, family); })
          ->Args({size[0], size[1]})
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  return true;
}();

}  // namespace
