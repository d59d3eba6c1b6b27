#include "core/area_reduce.h"

#include <algorithm>
#include <cstdint>
#include <memory>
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

struct AreaReducer::Axes {
  AxisWeights xs, ys;
};

AreaReducer::AreaReducer(int fromW, int fromH, int width, int height, bool opaque) : opaque_(opaque) {
  if (fromW <= 0 || fromH <= 0 || width <= 0 || height <= 0) return;
  width = std::min(width, fromW);
  height = std::min(height, fromH);
  axes_ = std::make_unique<Axes>(Axes{axisWeights(fromW, width), axisWeights(fromH, height)});
  out_ = Bitmap32(width, height);
  for (std::vector<uint32_t>& sum : sums_) sum.assign(static_cast<size_t>(width) * 4, 0u);
  reduced_.resize(static_cast<size_t>(width) * 4);
}

AreaReducer::~AreaReducer() = default;

void AreaReducer::addRow(const uint32_t* row) {
  if (!axes_ || done_ >= out_.height()) return;
  const AxisWeights& ys = axes_->ys;
  reduceRow(row, axes_->xs, opaque_, reduced_);
  // A reduction covers at least one source row per destination row, so a source row serves the
  // destination row being made and at most the next.
  for (int d = done_; d < std::min(done_ + 2, out_.height()); ++d) {
    const int i = sourceRow_ - ys.first[d];
    if (i < 0 || i >= ys.count(d)) continue;
    const uint32_t w = ys.weights[static_cast<size_t>(ys.offset[d] + i)];
    std::vector<uint32_t>& sum = sums_[d & 1];
    for (size_t k = 0; k < sum.size(); ++k) sum[k] += w * reduced_[k];
  }
  while (done_ < out_.height() && ys.first[done_] + ys.count(done_) - 1 == sourceRow_) finishRow();
  ++sourceRow_;
}

void AreaReducer::finishRow() {
  std::vector<uint32_t>& sum = sums_[done_ & 1];
  // Back from 1/(256 * 4096) steps, rounded; colours divided by the alpha they were weighted with.
  uint32_t* outRow = out_.row(done_);
  for (int x = 0; x < out_.width(); ++x) {
    const uint32_t* s = sum.data() + 4 * x;
    constexpr int kShift = 8 + kWeightShift;
    const uint32_t a = (s[3] + (1u << (kShift - 1))) >> kShift;
    uint32_t pixel = a << 24;
    if (a != 0) {
      for (int c = 0; c < 3; ++c) {
        const uint32_t v = opaque_ ? (s[c] + (1u << (kShift - 1))) >> kShift
                                   : static_cast<uint32_t>((uint64_t{s[c]} * 255 + s[3] / 2) / s[3]);
        pixel |= std::min<uint32_t>(v, 255) << (8 * c);
      }
    }
    outRow[x] = pixel;
  }
  std::fill(sum.begin(), sum.end(), 0u);
  ++done_;
}

Bitmap32 AreaReducer::take() {
  if (!axes_ || done_ < out_.height()) return {};
  return std::move(out_);
}

Bitmap32 reduceByArea(const Bitmap32& from, int width, int height) {
  if (from.empty() || width <= 0 || height <= 0) return {};
  AreaReducer reducer(from.width(), from.height(), width, height, isOpaque(from));
  for (int y = 0; y < from.height(); ++y) reducer.addRow(from.row(y));
  return reducer.take();
}
