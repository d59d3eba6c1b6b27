#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/bitmap32.h"

// Area filter for large reductions: every destination pixel is the average of the source area it
// covers, partial pixels at its edges counted by their share. Colours are weighted by alpha, so
// transparent pixels lend no colour to their neighbours. Linear filtering reads only two source
// pixels per axis and turns into sampling, with its grain, beyond a 2 x reduction.

// `from` reduced to width x height. A size larger than the source's on an axis keeps the
// source's size on that axis; an empty source or size gives an empty bitmap.
Bitmap32 reduceByArea(const Bitmap32& from, int width, int height);

// The same reduction fed one source row at a time, top to bottom, so that a decoder's bands
// need never make the whole source picture: a 24 MP photo is 96 MB at full size. `opaque` says
// every source pixel is opaque (as reduceByArea finds out for itself).
class AreaReducer {
 public:
  AreaReducer(int fromW, int fromH, int width, int height, bool opaque);
  ~AreaReducer();
  AreaReducer(const AreaReducer&) = delete;
  AreaReducer& operator=(const AreaReducer&) = delete;

  // The next source row, fromW pixels; rows past the last are ignored.
  void addRow(const uint32_t* row);
  // The reduced picture once every source row is in; empty before, or for an empty size.
  Bitmap32 take();

 private:
  struct Axes;
  void finishRow();

  bool opaque_;
  std::unique_ptr<Axes> axes_;
  Bitmap32 out_;
  std::array<std::vector<uint32_t>, 2> sums_;  // the destination rows being made, by parity
  std::vector<uint32_t> reduced_;              // the latest source row reduced along x
  int sourceRow_ = 0;                          // the next source row to come
  int done_ = 0;                               // destination rows finished
};

// Whether a picture of fromW x fromH drawn at width x height is reduced on some axis. Reduced
// ahead to that size by area, its placement is a plain copy (or a linear enlargement along the
// other axis) instead of linear sampling, which reads only two source pixels per axis and so
// turns grainy, and slow on large pictures, as the reduction grows.
constexpr bool reducedOnSomeAxis(int fromW, int fromH, int width, int height) {
  return width > 0 && height > 0 && (fromW > width || fromH > height);
}
