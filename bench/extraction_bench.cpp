// The time to extract one compressed member into memory (CopyMember into a sink that keeps
// nothing): the packed bytes read from the file image, then inflated. Members the size of real
// show pictures: a 1920 x 1080 bitmap (compresses well), a photo-like member (compresses
// hardly at all), and the bitmap cut to half its size by a smaller `Size` field.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/random.h"
#include "package/member_extraction.h"
#include "package/package_writer.h"

namespace {

struct DiscardingSink final : ByteSink {
  size_t bytes = 0;
  bool open() override { return true; }
  bool write(const uint8_t*, size_t n) override {
    bytes += n;
    return true;
  }
};

// A 32-bit bitmap of smooth gradients with some noise: what a screenshot or a drawing looks like.
std::vector<uint8_t> BitmapLike(int w, int h) {
  std::vector<uint8_t> v(static_cast<size_t>(w) * h * 4);
  uint32_t noise = 3;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      noise = noise * 1664525u + 1013904223u;
      uint8_t* p = &v[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x * 255 / w + (noise >> 29));
      p[1] = static_cast<uint8_t>(y * 255 / h + (noise >> 26 & 7));
      p[2] = static_cast<uint8_t>((x + y) / 8 + (noise >> 23 & 7));
      p[3] = 255;
    }
  return v;
}

// Bytes with no redundancy, like the entropy-coded body of a JPEG.
std::vector<uint8_t> PhotoLike(size_t size) {
  std::vector<uint8_t> v(size);
  Random random(5);
  for (uint8_t& b : v) b = static_cast<uint8_t>(random.below(256));
  return v;
}

void RunExtraction(benchmark::State& state, const std::vector<uint8_t>& content, int64_t size) {
  const PackedMember packed = CompressMember(content);
  MemoryByteSource source(packed.bytes);
  const MemberSpan member{0, static_cast<int64_t>(packed.bytes.size()), size, true};
  for (auto _ : state) {
    DiscardingSink sink;
    if (!CopyMember(source, member, sink)) state.SkipWithError("extraction failed");
    benchmark::DoNotOptimize(sink.bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
  state.counters["packed_KiB"] = static_cast<double>(packed.bytes.size()) / 1024;
}

void BM_ExtractBitmap1080p(benchmark::State& state) {
  static const std::vector<uint8_t> content = BitmapLike(1920, 1080);
  RunExtraction(state, content, static_cast<int64_t>(content.size()));
}
BENCHMARK(BM_ExtractBitmap1080p)->Unit(benchmark::kMillisecond);

void BM_ExtractPhoto2MiB(benchmark::State& state) {
  static const std::vector<uint8_t> content = PhotoLike(2 << 20);
  RunExtraction(state, content, static_cast<int64_t>(content.size()));
}
BENCHMARK(BM_ExtractPhoto2MiB)->Unit(benchmark::kMillisecond);

void BM_ExtractBitmapCutToHalf(benchmark::State& state) {
  static const std::vector<uint8_t> content = BitmapLike(1920, 1080);
  RunExtraction(state, content, static_cast<int64_t>(content.size() / 2));
}
BENCHMARK(BM_ExtractBitmapCutToHalf)->Unit(benchmark::kMillisecond);

}  // namespace
