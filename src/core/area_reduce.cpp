#include "core/area_reduce.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Weights of one axis in 1/4096: destination pixel d covers source [d * s / n, (d + 1) * s / n);
// each source pixel counts by the part of it inside. Weights are the differences of rounded
// running sums, so those of d add up to exactly 4096 and the rounding spreads evenly.
constexpr int kWeightShift = 12;
constexpr uint32_t kWeightOne = 1u << kWeightShift;

struct AxisWeights {
  std::vector<int> first;         // first source pixel of each destination pixel
  std::vector<int> offset;        // where its weights start in `weights`
  std::vector<uint16_t> weights;  // consecutive source pixels from `first`
  int count(int d) const { return offset[d + 1] - offset[d]; }
};

AxisWeights axisWeights(int source, int dest) {
  AxisWeights a;
  a.first.resize(dest);
  a.offset.resize(dest + 1);
  for (int d = 0; d < dest; ++d) {
    // In units of 1 / dest source pixel: destination d spans [d * source, (d + 1) * source).
    const int64_t lo = int64_t{d} * source, hi = lo + source;
    const int first = static_cast<int>(lo / dest);
    const int last = static_cast<int>((hi - 1) / dest);
    a.first[d] = first;
    a.offset[d] = static_cast<int>(a.weights.size());
    int64_t covered = 0;
    uint32_t given = 0;
    for (int s = first; s <= last; ++s) {
      covered += std::min<int64_t>(hi, int64_t{s + 1} * dest) - std::max<int64_t>(lo, int64_t{s} * dest);
      const auto upTo = static_cast<uint32_t>((covered * kWeightOne + source / 2) / source);
      a.weights.push_back(static_cast<uint16_t>(upTo - given));
      given = upTo;
    }
  }
  a.offset[dest] = static_cast<int>(a.weights.size());
  return a;
}

// Channels of a pixel premultiplied by its alpha: (b * a, g * a, r * a) / 255 and a.
inline void premultiplied(uint32_t p, uint32_t out[4]) {
  const uint32_t a = p >> 24;
  out[3] = a;
  for (int c = 0; c < 3; ++c) {
    const uint32_t v = ((p >> (8 * c)) & 0xFF) * a;
    out[c] = (v + 128 + ((v + 128) >> 8)) >> 8;
  }
}

// One source row reduced along x: four channels per destination pixel, premultiplied, in
// 1/256 steps (0..255 * 256), so the sums along y fit 32 bits.
void reduceRow(const uint32_t* src, const AxisWeights& xs, bool opaque, std::vector<uint32_t>& out) {
  const int width = static_cast<int>(xs.first.size());
  for (int d = 0; d < width; ++d) {
    const uint32_t* p = src + xs.first[d];
    const uint16_t* w = xs.weights.data() + xs.offset[d];
    uint32_t acc[4] = {0, 0, 0, 0};
    const int n = xs.count(d);
    if (opaque) {
      for (int i = 0; i < n; ++i) {
        acc[0] += w[i] * (p[i] & 0xFF);
        acc[1] += w[i] * ((p[i] >> 8) & 0xFF);
        acc[2] += w[i] * ((p[i] >> 16) & 0xFF);
      }
      acc[3] = 255 * kWeightOne;
    } else {
      for (int i = 0; i < n; ++i) {
        uint32_t ch[4];
        premultiplied(p[i], ch);
        for (int c = 0; c < 4; ++c) acc[c] += w[i] * ch[c];
      }
    }
    for (int c = 0; c < 4; ++c) out[4 * d + c] = (acc[c] + 8) >> 4;
  }
}

bool isOpaque(const Bitmap32& b) {
  const uint32_t* p = b.data();
  const size_t n = static_cast<size_t>(b.width()) * b.height();
  uint32_t all = 0xFF000000u;
  for (size_t i = 0; i < n; ++i) all &= p[i];
  return all == 0xFF000000u;
}

}  // namespace

Bitmap32 reduceByArea(const Bitmap32& from, int width, int height) {
  if (from.empty() || width <= 0 || height <= 0) return {};
  width = std::min(width, from.width());
  height = std::min(height, from.height());
  const AxisWeights xs = axisWeights(from.width(), width);
  const AxisWeights ys = axisWeights(from.height(), height);
  const bool opaque = isOpaque(from);

  Bitmap32 out(width, height);
  std::vector<uint32_t> rowSum(static_cast<size_t>(width) * 4);
  std::vector<uint32_t> reduced(static_cast<size_t>(width) * 4);
  int reducedRow = -1;  // the source row `reduced` holds; a row on a boundary serves two
  for (int d = 0; d < height; ++d) {
    std::fill(rowSum.begin(), rowSum.end(), 0u);
    const uint16_t* w = ys.weights.data() + ys.offset[d];
    for (int i = 0; i < ys.count(d); ++i) {
      const int sy = ys.first[d] + i;
      if (sy != reducedRow) {
        reduceRow(from.row(sy), xs, opaque, reduced);
        reducedRow = sy;
      }
      for (size_t k = 0; k < rowSum.size(); ++k) rowSum[k] += w[i] * reduced[k];
    }
    // Back from 1/(256 * 4096) steps, rounded; colours divided by the alpha they were weighted with.
    uint32_t* outRow = out.row(d);
    for (int x = 0; x < width; ++x) {
      const uint32_t* s = rowSum.data() + 4 * x;
      constexpr int kShift = 8 + kWeightShift;
      const uint32_t a = (s[3] + (1u << (kShift - 1))) >> kShift;
      uint32_t pixel = a << 24;
      if (a != 0) {
        for (int c = 0; c < 3; ++c) {
          const uint32_t v = opaque ? (s[c] + (1u << (kShift - 1))) >> kShift
                                    : static_cast<uint32_t>((uint64_t{s[c]} * 255 + s[3] / 2) / s[3]);
          pixel |= std::min<uint32_t>(v, 255) << (8 * c);
        }
      }
      outRow[x] = pixel;
    }
  }
  return out;
}
