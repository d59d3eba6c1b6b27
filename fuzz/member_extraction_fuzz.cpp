// Fuzzes member extraction: the first 13 bytes choose the member (flags, offset, packed size,
// size as 32-bit little-endian fields, as the records hold them); the rest is the file image.

#include <cstddef>
#include <cstdint>

#include "package/member_extraction.h"

namespace {

struct CountingSink final : ByteSink {
  size_t bytes = 0;
  bool open() override { return true; }
  bool write(const uint8_t*, size_t n) override {
    bytes += n;
    return true;
  }
};

int32_t Field(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kParams = 13;
  if (size < kParams) return 0;
  const MemberSpan member{Field(data + 1), Field(data + 5), Field(data + 9), (data[0] & 1) != 0};
  MemoryByteSource source({data + kParams, size - kParams});
  CountingSink sink;
  const bool ok = CopyMember(source, member, sink);
  // What comes out is never more than the member's size, whatever the stream holds.
  if (ok && sink.bytes > static_cast<size_t>(member.size)) __builtin_trap();
  return 0;
}
