// The movie reader and player on a movie of our own writing: a 550 x 400 stage with 200 shapes
// (solid, gradient and outlined) that all move every frame, 1,000 frames at 24 fps. Reports the
// time to read it, the memory the movie holds (its unpacked file and its characters), and the
// frames per second of playing and rendering it at 1080p on one core (per processor second).

#include <benchmark/benchmark.h>

#include "fixtures/swf_writer.h"
#include "swf/swf_player.h"

namespace {

fixtures::Bytes thousandFrameMovie() {
  using namespace fixtures;
  SwfWriter w(11000, 8000, 24);
  w.background({250, 250, 240});
  SwfBits line;
  line.u16(40);
  line.bytes({20, 20, 20, 255});
  for (int i = 0; i < 200; ++i) {
    const uint8_t c = static_cast<uint8_t>(i * 37);
    const uint16_t id = static_cast<uint16_t>(i + 1);
    if (i % 3 == 0)
      w.shape(id, {solidFill({c, static_cast<uint8_t>(255 - c), 128, 200})}, {}, SwfPath().rectangle(0, 0, 1200, 900));
    else if (i % 3 == 1)
      w.shape(id, {linearFill({{0, {c, 0, 0}}, {255, {0, 0, c}}}, 0.05, 600, 450)}, {},
              SwfPath().moveTo(0, 0).curveTo(600, -400, 1200, 0).lineTo(1200, 900).lineTo(0, 900).lineTo(0, 0));
    else
      w.shape(id, {solidFill({0, c, 0})}, {line.data()}, SwfPath().rectangle(0, 0, 800, 800, 1, 1));
    w.place(id, id, (i * 523) % 10000, (i * 311) % 7000);
  }
  w.showFrame();
  for (int frame = 1; frame < 1000; ++frame) {
    for (int i = 0; i < 200; ++i)
      w.place(static_cast<uint16_t>(i + 1), -1, (i * 523 + frame * 7) % 10000, (i * 311 + frame * 5) % 7000, true);
    w.showFrame();
  }
  return w.finish('C');
}

const fixtures::Bytes& movieFile() {
  static const fixtures::Bytes file = thousandFrameMovie();
  return file;
}

void BM_ReadThousandFrameMovie(benchmark::State& state) {
  movieFile();  // written once, before the clock runs
  size_t memory = 0;
  for (auto _ : state) {
    swf::MoviePlayer player(movieFile(), {});
    memory = player.movie().memoryUsed();
    benchmark::DoNotOptimize(memory);
  }
  state.counters["file_MB"] = movieFile().size() / 1048576.0;
  state.counters["movie_MB"] = memory / 1048576.0;
}
BENCHMARK(BM_ReadThousandFrameMovie)->Unit(benchmark::kMillisecond);

void BM_PlayThousandFrameMovie(benchmark::State& state) {
  swf::MoviePlayer player(movieFile(), {});
  state.counters["movie_MB"] = player.movie().memoryUsed() / 1048576.0;
  Bitmap32 frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int frames = 0;
  for (auto _ : state) {
    if (!player.Playing()) {
      state.PauseTiming();
      player = swf::MoviePlayer(movieFile(), {});
      state.ResumeTiming();
    }
    player.Tick();
    player.Render(frame);
    ++frames;
  }
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
// Rates per processor second: the machine may be shared.
BENCHMARK(BM_PlayThousandFrameMovie)->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
