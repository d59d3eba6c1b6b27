// An animated GIF of 480 x 270 at 12.5 frames per second, stretched over the whole frame at
// 1920 x 1080 and 3840 x 2160 and played against the real clock for three seconds:
// "FrameChanges" reports the frame changes per second against the file's own rate.
// "Paced": the show's playback (each frame due its delay after the one before was due; only the
// picture's place redrawn and copied to the window's picture). "Before": the way it was done
// before (the whole frame composed and copied each time, the delay waited after the work).
// "Open": the 10,000-frame GIF opened and its first frame decoded.
// The window's own paint (a GDI copy of the changed part) is not in these figures.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "core/draw.h"
#include "fixtures/gif_bytes.h"
#include "show/gif_file.h"
#include "show/gif_playback.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGifW = 480, kGifH = 270, kFrames = 12, kDelayCs = 8;

// Frames of stripes that move, each a whole image as many encoders write them.
std::vector<uint8_t> movingStripes() {
  gif_bytes::Builder b(kGifW, kGifH);
  b.Loop();
  for (int f = 0; f < kFrames; ++f) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kGifW) * kGifH);
    for (int y = 0; y < kGifH; ++y)
      for (int x = 0; x < kGifW; ++x) pixels[static_cast<size_t>(y) * kGifW + x] = static_cast<uint8_t>((x + y + f * 8) / 24 % 4);
    b.Control(1, kDelayCs).Image(0, 0, kGifW, kGifH, pixels);
  }
  return b.Bytes();
}

std::unique_ptr<show::GifComposer> openGif() {
  static const std::vector<uint8_t> bytes = movingStripes();
  return show::GifComposer::Create(show::GifFile::Open(bytes));
}

int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// The rate is counted between the first change and the last: (changes - 1) intervals.
void report(benchmark::State& state, int changes, double seconds, double workMs) {
  const double rate = (changes - 1) / seconds, own = 100.0 / kDelayCs;
  state.counters["changes_per_s"] = rate;
  state.counters["file_rate"] = own;
  state.counters["of_file_rate_pct"] = 100.0 * rate / own;
  state.counters["work_ms_per_frame"] = workMs / changes;
}

void Paced(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  for (auto _ : state) {
    std::unique_ptr<show::GifComposer> gif = openGif();
    Bitmap32 window(w, h, 0xFF202020u);
    show::GifPlayback playback(*gif, Bitmap32(w, h, 0xFF202020u), Rect{0, 0, w, h}, nowMs());
    const Clock::time_point start = Clock::now();
    int changes = 0;
    double workMs = 0;
    int64_t due = nowMs() + 1;
    Clock::time_point first, last;
    while (Clock::now() - start < std::chrono::seconds(3)) {
      std::this_thread::sleep_until(Clock::time_point(std::chrono::milliseconds(due)));
      const Clock::time_point t0 = Clock::now();
      if (changes == 0) first = t0;
      last = t0;
      const show::GifPlayback::Step step = playback.Tick(nowMs());
      copyRect(window, step.changed, *step.frame, step.changed);
      workMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      ++changes;
      due = *step.nextDueMs;
    }
    report(state, changes, std::chrono::duration<double>(last - first).count(), workMs);
  }
}

void Before(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  for (auto _ : state) {
    std::unique_ptr<show::GifComposer> gif = openGif();
    const Bitmap32 background(w, h, 0xFF202020u);
    Bitmap32 window(w, h, 0xFF202020u);
    const Clock::time_point start = Clock::now();
    int changes = 0, index = 0;
    double workMs = 0;
    Clock::time_point first, last;
    while (Clock::now() - start < std::chrono::seconds(3)) {
      const Clock::time_point t0 = Clock::now();
      if (changes == 0) first = t0;
      last = t0;
      const Bitmap32* screen = gif->Render(index);
      Bitmap32 composed = background;
      Bitmap32 layer(w, h, 0);
      drawScaled(layer, Rect{0, 0, w, h}, *screen, screen->bounds());
      blendOver(composed, 0, 0, layer, 255);
      window = composed;
      workMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      ++changes;
      std::this_thread::sleep_for(std::chrono::milliseconds(gif->DelayMs(index)));
      index = (index + 1) % gif->FrameCount();
    }
    report(state, changes, std::chrono::duration<double>(last - first).count(), workMs);
  }
}

void Open(benchmark::State& state) {
  gif_bytes::Builder b(64, 48);
  b.Loop();
  for (int i = 0; i < 10000; ++i) b.Control(1, 4).Filled(64, 48, static_cast<uint8_t>(i % 4));
  const std::vector<uint8_t> bytes = b.Bytes();
  for (auto _ : state) {
    std::unique_ptr<show::GifComposer> gif = show::GifComposer::Create(show::GifFile::Open(bytes));
    benchmark::DoNotOptimize(gif->Render(0));
  }
  state.counters["file_MB"] = bytes.size() / 1e6;
}

}  // namespace

BENCHMARK(Paced)->Args({1920, 1080})->Args({3840, 2160})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Before)->Args({1920, 1080})->Args({3840, 2160})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Open)->Unit(benchmark::kMillisecond);
