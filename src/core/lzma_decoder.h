#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A raw LZMA stream as "ZWS" movies hold it: five property bytes (lc/lp/pb, dictionary size),
// then the range-coded data. The whole output is the dictionary, so every distance is checked
// against what has been written; every read is checked against the input's end.

namespace lzma {

struct Output {
  std::vector<uint8_t> bytes;  // as much as decoded before the end or a damage
  bool complete = false;       // `expected` bytes or the end marker reached, without damage
  bool overLimit = false;      // the data would pass `limit`: decoding stopped there
};

// Decodes up to `expected` bytes (the end marker may come first) and never more than `limit`.
Output Decode(std::span<const uint8_t> properties, std::span<const uint8_t> data,
                      size_t expected, size_t limit);

}  // namespace lzma
