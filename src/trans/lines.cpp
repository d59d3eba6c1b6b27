// The strips of unfold sub-effects 21-42: interleaved lines, two waves of 32 bands or columns,
// crossing line pairs, serpentine sweeps and interlaced download passes.
//
// Every variant moves its strips along one axis, so each is built once in axis terms (a
// position `along` the motion and `across` it, over a frame `length` long and `breadth`
// wide) and then laid on the x axis (strips that move sideways) or the y axis.
#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "trans/unfold_strips.h"

namespace trans {

namespace {

enum class Axis { X, Y };

// A strip in axis terms: origin, extent and move along the motion; origin and extent across.
struct AxisStrip {
  double along, across, alongExtent, acrossExtent, move;
  int steps;
};

StripSpec place(Axis axis, const AxisStrip& s) {
  if (axis == Axis::X) return {s.along, s.across, s.alongExtent, s.acrossExtent, s.move, 0, s.steps};
  return {s.across, s.along, s.acrossExtent, s.alongExtent, 0, s.move, s.steps};
}

// The frame seen along one axis.
struct AxisFrame {
  double length, breadth;
};

AxisFrame frameAlong(Axis axis, int width, int height) {
  return axis == Axis::X ? AxisFrame{double(width), double(height)}
                         : AxisFrame{double(height), double(width)};
}

// --- Interleaved lines (43-46) and crossing lines (57-60) -------------------------------------
// One line strip half a step wide that runs over the whole frame in M steps. The first passes
// start at an edge; the "back" passes start a frame-length outside the far (or near) edge, enter
// after M steps and fill the half steps the first pass left.
enum class Pass { FromNear, FromFar, FromFarInside, BackFromFar, BackFromNear };

AxisStrip linePass(Pass pass, AxisFrame f, int m) {
  const double halfStep = std::ceil(f.length / (2.0 * m));
  const double wideHalfStep = std::ceil(f.length / (2.0 * m) + 1);
  const double move = f.length / m;
  switch (pass) {
    case Pass::FromNear: return {0, 0, halfStep, f.breadth, move, m};
    case Pass::FromFar: return {f.length, 0, -halfStep, f.breadth, -move, m};
    case Pass::FromFarInside: return {f.length - 1, 0, -halfStep, f.breadth, -move, m};
    case Pass::BackFromFar: return {2 * f.length, 0, -wideHalfStep, f.breadth, -move, 2 * m};
    case Pass::BackFromNear: return {-f.length - 1, 0, wideHalfStep, f.breadth, move, 2 * m};
  }
  return {};
}

struct LinePassRow {
  Axis axis;
  Pass pass;
};

// Which frame dimension limits M: lines one pixel wide that move two pixels per step at least.
enum class LimitBy { Width, Height };

struct LineEffect {
  int effect;
  LimitBy limit;
  std::vector<LinePassRow> passes;  // slot order
};

const std::vector<LineEffect>& lineEffects() {
  static const std::vector<LineEffect> table = {
      {21, LimitBy::Width, {{Axis::X, Pass::FromNear}, {Axis::X, Pass::FromFar}}},
      {22, LimitBy::Height, {{Axis::Y, Pass::FromNear}, {Axis::Y, Pass::FromFar}}},
      {23, LimitBy::Width, {{Axis::X, Pass::FromNear}, {Axis::X, Pass::BackFromFar}}},
      {24, LimitBy::Height, {{Axis::Y, Pass::FromNear}, {Axis::Y, Pass::BackFromFar}}},
      {35, LimitBy::Height, {{Axis::X, Pass::FromNear}, {Axis::Y, Pass::FromFarInside},
                             {Axis::Y, Pass::BackFromNear}, {Axis::X, Pass::BackFromFar}}},
      {36, LimitBy::Height, {{Axis::X, Pass::FromNear}, {Axis::Y, Pass::FromNear},
                             {Axis::Y, Pass::BackFromFar}, {Axis::X, Pass::BackFromFar}}},
      {37, LimitBy::Height, {{Axis::X, Pass::FromFarInside}, {Axis::Y, Pass::FromFarInside},
                             {Axis::Y, Pass::BackFromNear}, {Axis::X, Pass::BackFromNear}}},
      {38, LimitBy::Height, {{Axis::X, Pass::FromFarInside}, {Axis::Y, Pass::FromNear},
                             {Axis::Y, Pass::BackFromFar}, {Axis::X, Pass::BackFromNear}}},
  };
  return table;
}

std::vector<StripSpec> linePasses(const LineEffect& e, int width, int height, int n) {
  const int limit = (e.limit == LimitBy::Width ? width : height) / 2;
  const int m = std::max(std::min(n, limit), 1);
  std::vector<StripSpec> strips;
  for (const LinePassRow& row : e.passes)
    strips.push_back(place(row.axis, linePass(row.pass, frameAlong(row.axis, width, height), m)));
  return strips;
}

// --- Two waves of 32 bands or columns (47-56) ------------------------------------------------
// Each of 32 lines is a strip one step long. Where it starts decides its direction and its step
// count: from an edge it crosses in N steps (N+1 from the far edge); from a frame-length behind
// that edge it enters after N steps, as the second wave.
enum class Start { Near, Far, BehindNear, BehindFar };

AxisStrip waveLine(Start start, AxisFrame f, int n, double across, double thickness) {
  const double stepLength = std::ceil(f.length / n);
  const double move = f.length / n;
  switch (start) {
    case Start::Near: return {0, across, stepLength, thickness, move, n};
    case Start::Far: return {f.length, across, -stepLength, thickness, -move, n + 1};
    case Start::BehindNear: return {-f.length, across, stepLength, thickness, move, 2 * n};
    case Start::BehindFar: return {2 * f.length, across, -stepLength, thickness, -move, 2 * n + 1};
  }
  return {};
}

struct WaveEffect {
  int effect;
  Axis axis;
  Start odd, even;  // lines k = 1, 3, ... and k = 2, 4, ...
};

constexpr WaveEffect kWaveEffects[] = {
    {25, Axis::X, Start::Near, Start::BehindNear}, {26, Axis::X, Start::Far, Start::BehindFar},
    {27, Axis::X, Start::Near, Start::BehindFar},  {28, Axis::X, Start::Far, Start::BehindNear},
    {29, Axis::X, Start::Near, Start::Far},        {30, Axis::Y, Start::Near, Start::BehindNear},
    {31, Axis::Y, Start::Far, Start::BehindFar},   {32, Axis::Y, Start::Near, Start::BehindFar},
    {33, Axis::Y, Start::Far, Start::BehindNear},  {34, Axis::Y, Start::Near, Start::Far},
};

constexpr int kWaveLines = 32;

std::vector<StripSpec> waveLines(const WaveEffect& e, int width, int height, int n) {
  const AxisFrame f = frameAlong(e.axis, width, height);
  const double thickness = std::ceil(f.breadth / kWaveLines);
  std::vector<StripSpec> strips;
  for (int k = 1; k <= kWaveLines; ++k) {
    const Start start = k % 2 == 1 ? e.odd : e.even;
    strips.push_back(place(e.axis, waveLine(start, f, n, (k - 1) * thickness, thickness)));
  }
  return strips;
}

// --- Serpentine sweeps (61-62) -----------------------------------------------------------------
// Ten columns swept one after the other in alternating directions: column k starts k-1 frame
// lengths before its edge, so it enters once the previous one is done.
constexpr int kSweepColumns = 10;

std::vector<StripSpec> serpentine(Axis axis, int width, int height, int n) {
  const AxisFrame f = frameAlong(axis, width, height);
  const int m = std::max(4, n / 3);
  const double stepLength = std::ceil(f.length / m);
  const double move = f.length / m;
  const double thickness = std::ceil(f.breadth / kSweepColumns);
  std::vector<StripSpec> strips;
  for (int k = 1; k <= kSweepColumns; ++k) {
    const double across = roundHalfEven(f.breadth * (k - 1) / kSweepColumns);
    const AxisStrip s = k % 2 == 1
        ? AxisStrip{-(k - 1) * f.length, across, stepLength, thickness, move, k * m}
        : AxisStrip{k * f.length, across, -stepLength, thickness, -move, k * m + 1};
    strips.push_back(place(axis, s));
  }
  return strips;
}

// --- Downloads (63-64) -------------------------------------------------------------------------
// Four interlaced passes, each a quarter step wide and shifted by a quarter step; pass p enters
// M steps after pass p-1. M follows the height for both directions.
constexpr int kDownloadPasses = 4;

std::vector<StripSpec> download(Axis axis, int width, int height, int n) {
  const AxisFrame f = frameAlong(axis, width, height);
  const int m = std::max(std::min(n / 4, height / 4), 1);
  const double quarter = std::ceil(f.length / (4.0 * m));
  std::vector<StripSpec> strips;
  for (int p = 1; p <= kDownloadPasses; ++p) {
    const double along = (p - 1) * quarter - (p - 1) * f.length;
    strips.push_back(place(axis, {along, 0, quarter, f.breadth, f.length / m, p * m}));
  }
  return strips;
}

}  // namespace

// Step counts below 1 count as 1, and every M is at least 1, so no variant divides by zero;
// frames too small for a variant's lines give strips that copy empty or clamped rectangles.
std::vector<StripSpec> LineStrips(int effect, int width, int height, int steps) {
  const int n = std::max(steps, 1);
  for (const LineEffect& e : lineEffects())
    if (e.effect == effect) return linePasses(e, width, height, n);
  for (const WaveEffect& e : kWaveEffects)
    if (e.effect == effect) return waveLines(e, width, height, n);
  switch (effect) {
    case 39: return serpentine(Axis::Y, width, height, n);
    case 40: return serpentine(Axis::X, width, height, n);
    case 41: return download(Axis::X, width, height, n);
    case 42: return download(Axis::Y, width, height, n);
  }
  return {};
}

}  // namespace trans
