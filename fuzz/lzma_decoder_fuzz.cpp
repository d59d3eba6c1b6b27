// Fuzzes our LZMA decoder as "ZWS" movies feed it: five property bytes, a size the data should
// unpack to (here from the input, bounded), then the range-coded data. It must stay inside the
// input and its output, and give no more than it was asked for.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/lzma_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  const std::span<const uint8_t> input(data, size);
  const size_t expected = (data[5] | data[6] << 8 | data[7] << 16) % (1 << 20);
  const size_t limit = data[7] & 0x80 ? expected / 2 : expected;
  const lzma::Output out = lzma::Decode(input.subspan(0, 5), input.subspan(8), expected, limit);
  if (out.bytes.size() > limit) __builtin_trap();
  if (out.overLimit && out.complete) __builtin_trap();
  return 0;
}
