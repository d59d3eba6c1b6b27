// Frames of a vector movie painted by the movie canvas on one core: a 550 x 400 stage of 200
// shapes (solid, see-through, gradient and outlined, straight and curved), each moving from
// frame to frame, scaled to fit 1920 x 1080 (and 3840 x 2160). The goal is ten times the
// movie's frame rate: `x_rate` is frames per second over the 12 frames per second of a
// typical movie, and should be 10 or more. Rates are per second of processor time, which is
// the one-core figure on a busy machine too. With SSS_SWF_BENCH_FRAME=file.bmp the last frame
// drawn is saved there, to look at.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "core/bmp_writer.h"
#include "swf/swf_canvas.h"

namespace {

constexpr int kStageWidth = 550, kStageHeight = 400;  // pixels; twips are 20 times more
constexpr double kMovieRate = 12;

struct Placed {
  swf::Shape shape;
  double x, y, dx, dy, turn;  // twips, twips per frame, radians per frame
};

swf::Edge straight(int x0, int y0, int x1, int y1) { return {x0, y0, x1, y1, 0, 0, false}; }

// A shape around its origin: a rectangle, or an ellipse of eight quadratic arcs.
std::vector<swf::Edge> outline(std::mt19937& random, int radius) {
  std::uniform_int_distribution<int> size(radius / 3, radius);
  const int w = size(random), h = size(random);
  if (random() % 2) {
    return {straight(-w, -h, w, -h), straight(w, -h, w, h), straight(w, h, -w, h), straight(-w, h, -w, -h)};
  }
  std::vector<swf::Edge> arcs;
  const double pi = std::numbers::pi, k = 1 / std::cos(pi / 8);
  for (int i = 0; i < 8; ++i) {
    const double a0 = i * pi / 4, a1 = a0 + pi / 4, am = a0 + pi / 8;
    arcs.push_back({static_cast<int>(w * std::cos(a0)), static_cast<int>(h * std::sin(a0)),
                    static_cast<int>(w * std::cos(a1)), static_cast<int>(h * std::sin(a1)),
                    static_cast<int>(w * k * std::cos(am)), static_cast<int>(h * k * std::sin(am)), true});
  }
  return arcs;
}

std::vector<Placed> movie(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255), kind(0, 99);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto color = [&](int alpha) {
    return swf::Rgba{static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                     static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(alpha)};
  };
  std::vector<Placed> placed;
  for (int i = 0; i < 200; ++i) {
    const int radius = 200 + static_cast<int>(unit(random) * 800);  // 10 to 50 stage pixels
    swf::Shape shape;
    swf::FillStyle fill;
    const int k = kind(random);
    fill.color = color(k < 50 ? 255 : 160);
    if (k >= 70 && k < 85) {
      fill.kind = k % 2 ? swf::FillStyle::Kind::Linear : swf::FillStyle::Kind::Radial;
      fill.gradient.stops = {{0, color(255)}, {128, color(255)}, {255, color(200)}};
      const double s = radius / 16384.0;
      fill.matrix = {s, 0, 0, s, 0, 0};
    }
    shape.fills.push_back(fill);
    shape.fillPaths.push_back({0, outline(random, radius)});
    if (k >= 85) {
      swf::LineStyle line;
      line.width = static_cast<uint16_t>(20 + byte(random) / 4);
      line.color = color(255);
      shape.lines.push_back(line);
      shape.strokePaths.push_back({0, shape.fillPaths[0].edges});
    }
    placed.push_back({std::move(shape), unit(random) * kStageWidth * 20, unit(random) * kStageHeight * 20,
                      (unit(random) - 0.5) * 200, (unit(random) - 0.5) * 200, (unit(random) - 0.5) * 0.1});
  }
  return placed;
}

// The stage fitted into the frame, centred, as a movie is shown.
swf::Matrix stageToFrame(int width, int height) {
  const double scale = std::min(double(width) / kStageWidth, double(height) / kStageHeight) / 20;
  return {scale, 0, 0, scale, (width - scale * 20 * kStageWidth) / 2, (height - scale * 20 * kStageHeight) / 2};
}

void drawFrame(swf::Canvas& canvas, const std::vector<Placed>& shapes, const swf::Matrix& stage, int frame) {
  canvas.Clear({30, 40, 60, 255});
  for (const Placed& p : shapes) {
    const double angle = p.turn * frame, c = std::cos(angle), s = std::sin(angle);
    const double x = std::fmod(p.x + p.dx * frame + 1e6 * 20, kStageWidth * 20.0);
    const double y = std::fmod(p.y + p.dy * frame + 1e6 * 20, kStageHeight * 20.0);
    // Placement (rotate, then move), then the stage scale.
    const swf::Matrix m{stage.a * c, stage.d * s, -stage.a * s, stage.d * c, stage.a * x + stage.tx,
                        stage.d * y + stage.ty};
    canvas.DrawShape(p.shape, m, {}, {});
  }
}

void BM_VectorMovieFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::vector<Placed> shapes = movie(7);
  Bitmap32 frame(width, height);
  swf::Canvas canvas(frame);
  const swf::Matrix stage = stageToFrame(width, height);
  int n = 0;
  for (auto _ : state) {
    drawFrame(canvas, shapes, stage, n++);
    benchmark::DoNotOptimize(frame.data());
  }
  if (const char* file = std::getenv("SSS_SWF_BENCH_FRAME")) WriteBmp(file, frame);
  state.counters["fps"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
  state.counters["x_rate"] = benchmark::Counter(state.iterations() / kMovieRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VectorMovieFrame)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace
