/*
 * Tests lzma::Decode on streams that fixtures::lzmaPack produces from mixedBytes. It covers round
 * trips over several lc, lp, pb and preset values, decoding to the end marker or stopping at a
 * requested size, and how it reacts to truncated, over-limit, invalid-property and bit-flipped
 * input. As these cases use them, the third and fourth arguments set the size to stop at and the
 * output limit. The Output result carries the bytes produced together with the complete and
 * overLimit flags.
 */
#include "core/lzma_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/lzma_pack.h"

namespace {

// Bytes with runs, repeats at many distances and noise: every kind of LZMA packet.
std::vector<uint8_t> mixedBytes(size_t size) {
  std::vector<uint8_t> bytes;
  uint32_t seed = 12345;
  const std::string words[] = {"frame ", "shape ", "twips ", "gradient ", "sprite "};
  while (bytes.size() < size) {
    // Each step of the linear congruential seed chooses one of four chunk kinds from bits 16 and
    // up.
    seed = seed * 1103515245 + 12345;
    switch ((seed >> 16) % 4) {
      case 0:
        bytes.insert(bytes.end(), words[(seed >> 8) % 5].begin(), words[(seed >> 8) % 5].end());
        break;
      case 1:
        // A run of 0 to 63 copies of one byte.
        bytes.insert(bytes.end(), (seed >> 20) % 64, static_cast<uint8_t>(seed >> 24));
        break;
      case 2:
        // Once past 70000 bytes, it copies 1000 bytes from 70000 back, a long-distance match.
        if (bytes.size() > 70000) bytes.insert(bytes.end(), bytes.end() - 70000, bytes.end() - 69000);
        break;
      default:
        for (int i = 0; i < 16; ++i) bytes.push_back(static_cast<uint8_t>((seed >> 5) * (i + 7)));
    }
  }
  // The last chunk can overshoot, so the result is trimmed to exactly `size`.
  bytes.resize(size);
  return bytes;
}

// What liblzma packs, with the literal and position settings the format allows, comes back
// byte for byte: up to the end marker, or up to a size given before it.
TEST(LzmaDecoder, DecodesWhatLiblzmaPacks) {
  struct Case { size_t size; unsigned lc, lp, pb; uint32_t preset; };
  const Case cases[] = {{0, 3, 0, 2, 6}, {1, 3, 0, 2, 6}, {300'000, 3, 0, 2, 6}, {100'000, 0, 4, 4, 9},
                        {100'000, 4, 0, 0, 1}, {50'000, 1, 3, 1, 6}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> plain = mixedBytes(c.size);
    const fixtures::LzmaPacked packed = fixtures::lzmaPack(plain, c.lc, c.lp, c.pb, c.preset);
    // The size asked for is 100 past the real length, so only the end marker can end this decode.
    const lzma::Output toMarker = lzma::Decode(packed.properties, packed.data, plain.size() + 100, 1 << 30);
    EXPECT_TRUE(toMarker.complete) << c.size << " lc " << c.lc;
    EXPECT_TRUE(toMarker.bytes == plain) << c.size << " lc " << c.lc;
    // Asking for half the length stops early, yet still counts as complete, with exactly the first
    // half.
    const lzma::Output toSize = lzma::Decode(packed.properties, packed.data, plain.size() / 2, 1 << 30);
    EXPECT_TRUE(toSize.complete) << c.size;
    EXPECT_TRUE(std::equal(toSize.bytes.begin(), toSize.bytes.end(), plain.begin())) << c.size;
    EXPECT_EQ(toSize.bytes.size(), plain.size() / 2);
  }
}

// Cut short, damaged, over the limit or with impossible settings: it stops, keeps what came
// before, and says it is not complete.
TEST(LzmaDecoder, DamagedDataStopsAndKeepsWhatCameBefore) {
  const std::vector<uint8_t> plain = mixedBytes(200'000);
  const fixtures::LzmaPacked packed = fixtures::lzmaPack(plain);
  std::vector<uint8_t> cut(packed.data.begin(), packed.data.begin() + static_cast<long>(packed.data.size() / 2));
  const lzma::Output half = lzma::Decode(packed.properties, cut, plain.size(), 1 << 30);
  EXPECT_FALSE(half.complete);
  EXPECT_GT(half.bytes.size(), 10'000u);
  EXPECT_LT(half.bytes.size(), plain.size());
  // Only the output before the last 64 bytes has to match the plain data.
  EXPECT_TRUE(std::equal(half.bytes.begin(), half.bytes.end() - 64, plain.begin()));

  // A limit of 1000 stops output at exactly 1000 bytes and sets overLimit.
  const lzma::Output limited = lzma::Decode(packed.properties, packed.data, plain.size(), 1000);
  EXPECT_TRUE(limited.overLimit);
  EXPECT_EQ(limited.bytes.size(), 1000u);

  std::vector<uint8_t> badProperties = packed.properties;
  // 225 is one past the largest valid LZMA properties byte, (4 * 5 + 4) * 9 + 8 = 224.
  badProperties[0] = 9 * 5 * 5;
  EXPECT_TRUE(lzma::Decode(badProperties, packed.data, plain.size(), 1 << 30).bytes.empty());
  std::vector<uint8_t> notZeroFirst = packed.data;
  // An LZMA range-coder stream begins with a zero byte; a 1 there must produce no output.
  notZeroFirst[0] = 1;
  EXPECT_TRUE(lzma::Decode(packed.properties, notZeroFirst, plain.size(), 1 << 30).bytes.empty());

  std::vector<uint8_t> flipped = packed.data;
  // XORs every 997th byte from offset 100 onward; the checks ask only that output stays within the
  // plain size and differs from it.
  for (size_t i = 100; i < flipped.size(); i += 997) flipped[i] ^= 0x5A;
  const lzma::Output damaged = lzma::Decode(packed.properties, flipped, plain.size(), 1 << 30);
  EXPECT_LE(damaged.bytes.size(), plain.size());
  EXPECT_FALSE(damaged.bytes == plain);
}

}  // namespace
