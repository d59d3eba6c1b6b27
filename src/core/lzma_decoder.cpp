/*
 * Decodes a raw LZMA stream into a byte vector that also serves as the dictionary. RangeDecoder
 * turns adaptive 11-bit probabilities into bits; BitTree, reverseBits and LengthDecoder build
 * symbols from those bits. Decoder keeps a 12-value state, the last four distances and every
 * probability table, emitting literals, matches and repeats until it reaches `wanted`, reaches the
 * end marker or detects damage. Decode reads lc/lp/pb from the first property byte, caps the
 * output at min(expected, limit) and marks a cut at the limit as overLimit.
 */
#include "core/lzma_decoder.h"

#include <algorithm>
#include <array>

namespace lzma {

namespace {

constexpr int kProbBits = 11;
constexpr uint16_t kProbInit = 1 << (kProbBits - 1);
constexpr int kMoveBits = 5;
constexpr uint32_t kTopValue = 1u << 24;
constexpr int kPosStatesMax = 1 << 4;
constexpr int kEndPosModelIndex = 14;
constexpr int kFullDistances = 1 << (kEndPosModelIndex >> 1);
constexpr int kAlignBits = 4;
constexpr int kMatchMinLength = 2;

class RangeDecoder {
 public:
  // The first byte must be 0; the next four fill code_, and a code_ equal to the starting range_
  // is treated as damage.
  explicit RangeDecoder(std::span<const uint8_t> data) : data_(data) {
    damaged_ = next() != 0;  // the first byte is always 0
    for (int i = 0; i < 4; ++i) code_ = code_ << 8 | next();
    damaged_ = damaged_ || code_ == range_;
  }

  // Read past the input's end, or a value no encoder writes.
  bool damaged() const { return damaged_ || position_ > data_.size(); }
  bool finishedCleanly() const { return code_ == 0; }

  unsigned bit(uint16_t& probability) {
    // probability is the chance of a 0 bit out of 2048; each bit moves it 1/32 of the way toward
    // the value just decoded.
    const uint32_t bound = (range_ >> kProbBits) * probability;
    unsigned b;
    if (code_ < bound) {
      range_ = bound;
      probability = static_cast<uint16_t>(probability + (((1 << kProbBits) - probability) >> kMoveBits));
      b = 0;
    } else {
      range_ -= bound;
      code_ -= bound;
      probability = static_cast<uint16_t>(probability - (probability >> kMoveBits));
      b = 1;
    }
    normalize();
    return b;
  }

  uint32_t directBits(int count) {
    uint32_t result = 0;
    for (; count > 0; --count) {
      range_ >>= 1;
      code_ -= range_;
      // t is all ones when the subtraction wrapped, meaning a 0 bit, and then range_ is added
      // back; t + 1 adds 0 for that case and 1 otherwise.
      const uint32_t t = 0u - (code_ >> 31);
      code_ += range_ & t;
      if (code_ == range_) damaged_ = true;
      normalize();
      result = (result << 1) + (t + 1);
    }
    return result;
  }

 private:
  uint8_t next() { return position_ < data_.size() ? data_[position_++] : (++position_, 0); }
  // Shifts in one byte whenever range_ drops below 2^24.
  void normalize() {
    if (range_ < kTopValue) {
      range_ <<= 8;
      code_ = code_ << 8 | next();
    }
  }

  std::span<const uint8_t> data_;
  size_t position_ = 0;
  uint32_t range_ = 0xFFFFFFFFu, code_ = 0;
  bool damaged_ = false;
};

template <int Bits>
struct BitTree {
  std::array<uint16_t, 1 << Bits> probabilities;
  BitTree() { probabilities.fill(kProbInit); }
  unsigned decode(RangeDecoder& rc) {
    unsigned m = 1;
    // m walks from the root at 1; with Bits 3 and bits 1, 0, 1, m goes 3, 6, 13, and 13 - 8 gives
    // 5.
    for (int i = 0; i < Bits; ++i) m = (m << 1) + rc.bit(probabilities[m]);
    return m - (1u << Bits);
  }
};

// Bits lowest first, from a tree of probabilities at `probs`.
unsigned reverseBits(uint16_t* probs, int count, RangeDecoder& rc) {
  // Uses the same tree indexing as BitTree, but places each bit at position i of the result, so
  // the first bit decoded is the lowest.
  unsigned m = 1, symbol = 0;
  for (int i = 0; i < count; ++i) {
    const unsigned b = rc.bit(probs[m]);
    m = (m << 1) + b;
    symbol |= b << i;
  }
  return symbol;
}

struct LengthDecoder {
  uint16_t choice = kProbInit, choice2 = kProbInit;
  std::array<BitTree<3>, kPosStatesMax> low, mid;
  BitTree<8> high;
  // Decodes 0..7 from low, 8..15 from mid and 16..271 from high; run adds kMatchMinLength
  // afterwards.
  unsigned decode(RangeDecoder& rc, unsigned posState) {
    if (!rc.bit(choice)) return low[posState].decode(rc);
    if (!rc.bit(choice2)) return 8 + mid[posState].decode(rc);
    return 16 + high.decode(rc);
  }
};

class Decoder {
 public:
  Decoder(unsigned lc, unsigned lp, unsigned pb, std::span<const uint8_t> data)
      : lc_(lc), lp_(lp), pb_(pb), rc_(data), literals_(size_t{0x300} << (lc + lp), kProbInit) {
    isMatch_.fill(kProbInit);
    isRep_.fill(kProbInit);
    isRepG0_.fill(kProbInit);
    isRepG1_.fill(kProbInit);
    isRepG2_.fill(kProbInit);
    isRep0Long_.fill(kProbInit);
    posDecoders_.fill(kProbInit);
  }

  void run(Output& out, size_t wanted) {
    std::vector<uint8_t>& bytes = out.bytes;
    const unsigned posMask = (1u << pb_) - 1;
    while (bytes.size() < wanted) {
      if (rc_.damaged()) return;
      const unsigned posState = static_cast<unsigned>(bytes.size()) & posMask;
      if (!rc_.bit(isMatch_[(state_ << 4) + posState])) {
        bytes.push_back(literal(bytes));
        // Leaving a literal lowers the state: 0..3 go to 0, 4..9 lose 3 and 10..11 lose 6.
        state_ = state_ < 4 ? 0 : state_ < 10 ? state_ - 3 : state_ - 6;
        continue;
      }
      unsigned length;
      if (rc_.bit(isRep_[state_])) {
        if (bytes.empty()) return;  // a repeat of nothing: damaged
        if (!rc_.bit(isRepG0_[state_])) {
          // A short repeat copies exactly one byte from distance rep_[0].
          if (!rc_.bit(isRep0Long_[(state_ << 4) + posState])) {
            state_ = state_ < 7 ? 9 : 11;
            bytes.push_back(bytes[bytes.size() - rep_[0] - 1]);
            continue;
          }
        } else {
          // The chosen older distance moves to rep_[0], and the distances in front of it each move
          // back one place.
          uint32_t distance;
          if (!rc_.bit(isRepG1_[state_])) {
            distance = rep_[1];
          } else {
            if (!rc_.bit(isRepG2_[state_])) {
              distance = rep_[2];
            } else {
              distance = rep_[3];
              rep_[3] = rep_[2];
            }
            rep_[2] = rep_[1];
          }
          rep_[1] = rep_[0];
          rep_[0] = distance;
        }
        length = repLength_.decode(rc_, posState);
        state_ = state_ < 7 ? 8 : 11;
      } else {
        // A new match pushes the four distances back one place, dropping rep_[3], before rep_[0]
        // is replaced.
        rep_[3] = rep_[2];
        rep_[2] = rep_[1];
        rep_[1] = rep_[0];
        length = matchLength_.decode(rc_, posState);
        state_ = state_ < 7 ? 7 : 10;
        rep_[0] = distance(length);
        // A decoded distance of 0xFFFFFFFF marks the end, which counts as complete only if the
        // range coder ends at code 0.
        if (rep_[0] == 0xFFFFFFFFu) {  // the end marker
          out.complete = rc_.finishedCleanly() && !rc_.damaged();
          return;
        }
      }
      // The whole output is the dictionary, so a distance must point at a byte already written.
      if (rep_[0] >= bytes.size()) return;  // before the start: damaged
      // The copy is cut at `wanted` and goes byte by byte, so an overlapping match such as rep_[0]
      // 0 repeats the last byte.
      const size_t count = std::min<size_t>(length + kMatchMinLength, wanted - bytes.size());
      const size_t from = bytes.size() - rep_[0] - 1;
      for (size_t i = 0; i < count; ++i) bytes.push_back(bytes[from + i]);
    }
    // Reached `wanted` without the end marker.
    out.complete = !rc_.damaged();
  }

 private:
  uint8_t literal(const std::vector<uint8_t>& bytes) {
    const unsigned previous = bytes.empty() ? 0 : bytes.back();
    const size_t position = bytes.size();
    // Combines the low lp bits of the position, shifted up by lc, with the top lc bits of the
    // previous byte: with lc 3, lp 0 and previous byte 0xE5, the context is 7.
    const unsigned litState = ((static_cast<unsigned>(position) & ((1u << lp_) - 1)) << lc_) + (previous >> (8 - lc_));
    uint16_t* probs = literals_.data() + size_t{0x300} * litState;
    unsigned symbol = 1;
    // After a match, each bit is predicted from the byte at rep_[0] through the 0x100 or 0x200
    // tables until the first mismatch, and then decoding continues on the plain tree.
    if (state_ >= 7 && rep_[0] < position) {
      unsigned matchByte = bytes[position - rep_[0] - 1];
      do {
        const unsigned matchBit = (matchByte >> 7) & 1;
        matchByte <<= 1;
        const unsigned b = rc_.bit(probs[((1 + matchBit) << 8) + symbol]);
        symbol = (symbol << 1) | b;
        if (matchBit != b) break;
      } while (symbol < 0x100);
    }
    while (symbol < 0x100) symbol = (symbol << 1) | rc_.bit(probs[symbol]);
    return static_cast<uint8_t>(symbol - 0x100);
  }

  uint32_t distance(unsigned length) {
    // length is the decoded value before kMatchMinLength is added, so values 3 and above share one
    // slot tree.
    const unsigned lenState = std::min(length, 3u);
    const unsigned slot = posSlot_[lenState].decode(rc_);
    // Slots 0..3 are the distance itself.
    if (slot < 4) return slot;
    const int directBits = static_cast<int>(slot >> 1) - 1;
    // Slot 9 gives 3 extra bits and a base of 3 << 3 = 24, so distances 24..31.
    uint32_t dist = (2 | (slot & 1)) << directBits;
    if (slot < kEndPosModelIndex) return dist + reverseBits(posDecoders_.data() + dist - slot, directBits, rc_);
    // For slots 14 and up, the middle bits are read at fixed probability, and the low 4 bits come
    // from the align_ tree.
    dist += rc_.directBits(directBits - kAlignBits) << kAlignBits;
    return dist + reverseBits(align_.data(), kAlignBits, rc_);
  }

  unsigned lc_, lp_, pb_;
  RangeDecoder rc_;
  std::vector<uint16_t> literals_;
  std::array<uint16_t, 12 << 4> isMatch_, isRep0Long_;
  std::array<uint16_t, 12> isRep_, isRepG0_, isRepG1_, isRepG2_;
  std::array<BitTree<6>, 4> posSlot_;
  // Holds 1 + 128 - 14 = 115 probabilities for the model-coded low bits of slots 4..13.
  std::array<uint16_t, 1 + kFullDistances - kEndPosModelIndex> posDecoders_;
  std::array<uint16_t, 1 << kAlignBits> align_ = [] {
    std::array<uint16_t, 1 << kAlignBits> a;
    a.fill(kProbInit);
    return a;
  }();
  LengthDecoder matchLength_, repLength_;
  // Ranges over 0..11 and selects a row of 16 position states in isMatch_ and isRep0Long_; values
  // below 7 follow a literal.
  unsigned state_ = 0;
  std::array<uint32_t, 4> rep_{};
};

}  // namespace

Output Decode(std::span<const uint8_t> properties, std::span<const uint8_t> data,
                      size_t expected, size_t limit) {
  Output out;
  // The first property byte must be below 9 * 5 * 5; the dictionary-size bytes are not used.
  if (properties.size() < 5 || properties[0] >= 9 * 5 * 5) return out;
  // For 0x5D (93), lc is 3, lp is 0 and pb is 2.
  const unsigned lc = properties[0] % 9, lp = properties[0] / 9 % 5, pb = properties[0] / 45;
  const size_t wanted = std::min(expected, limit);
  out.bytes.reserve(wanted);
  Decoder decoder(lc, lp, pb, data);
  decoder.run(out, wanted);
  // Only a stream that stopped at the limit is flagged; one that ended earlier keeps its own
  // complete value.
  if (expected > limit && out.bytes.size() == limit) {
    out.overLimit = true;
    out.complete = false;
  }
  return out;
}

}  // namespace lzma
