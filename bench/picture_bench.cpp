// A 24-megapixel camera JPEG from the request to a placed frame at 1920 x 1080 and
// 3840 x 2160. "ShownSize": decoded at the smallest 1/2, 1/4, 1/8 step that still covers the
// shown size (libjpeg's scaled decoding, the native counterpart of the platform decoder's),
// reduced by area, placed; "FullSize": decoded whole and placed by the linear filter, as before.
// Under Wine the player's own path is timed by tests/e2e/picture_timing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "core/area_reduce.h"
#include "core/decoded_picture.h"
#include "core/draw.h"
#include "core/random.h"
#include "photo_writers.h"
#include "show/picture_effects.h"
#include "show/picture_size.h"
#include "show/placement.h"

namespace {

constexpr int kPhotoW = 6000, kPhotoH = 4000;

// A photo-like JPEG: a colour ramp with grain, so its size and decoding cost are a camera's.
const std::vector<uint8_t>& cameraJpeg() {
  static const std::vector<uint8_t> bytes = [] {
    Bitmap32 photo(kPhotoW, kPhotoH);
    uint32_t seed = 7;
    for (int y = 0; y < kPhotoH; ++y) {
      uint32_t* row = photo.row(y);
      for (int x = 0; x < kPhotoW; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const int grain = static_cast<int>(seed >> 28) - 8;
        const auto channel = [grain](int v) { return static_cast<uint32_t>(std::clamp(v + grain, 0, 255)); };
        row[x] = 0xFF000000u | channel(x * 255 / kPhotoW) << 16 | channel(y * 255 / kPhotoH) << 8 | channel(128);
      }
    }
    return EncodeJpeg(photo, 90);
  }();
  return bytes;
}

// Decoded at 1/reduction of its size into opaque pixels.
Bitmap32 decode(const std::vector<uint8_t>& jpeg, int reduction) {
  jpeg_decompress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&c, TRUE);
  c.scale_num = 1;
  c.scale_denom = static_cast<unsigned>(reduction);
  c.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&c);
  Bitmap32 out(static_cast<int>(c.output_width), static_cast<int>(c.output_height));
  while (c.output_scanline < c.output_height) {
    JSAMPROW rows[1] = {reinterpret_cast<JSAMPLE*>(out.row(static_cast<int>(c.output_scanline)))};
    jpeg_read_scanlines(&c, rows, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  return out;
}

void placeJpeg(benchmark::State& state, bool shownSize) {
  const int W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
  const std::vector<uint8_t>& jpeg = cameraJpeg();
  for (auto _ : state) {
    const PictureSize size = show::ShownSize(0, W, H, kPhotoW, kPhotoH);
    Bitmap32 pixels = decode(jpeg, shownSize ? DecodeReduction(kPhotoW, kPhotoH, size) : 1);
    if (shownSize && reducedOnSomeAxis(pixels.width(), pixels.height(), size.width, size.height))
      pixels = reduceByArea(pixels, size.width, size.height);
    Random random(1);
    Bitmap32 frame(W, H, 0xFF000000u);
    show::ComposePicture(pixels, frame, show::PictureRect(0, W, H, kPhotoW, kPhotoH, random), true, nullptr);
    benchmark::DoNotOptimize(frame.data());
  }
}

void BM_PlaceJpeg24MP_ShownSize(benchmark::State& state) { placeJpeg(state, true); }
void BM_PlaceJpeg24MP_FullSize(benchmark::State& state) { placeJpeg(state, false); }

// The area filter alone, on a full-size decode reduced to the shown size.
void BM_AreaReduce24MP(benchmark::State& state) {
  const int W = static_cast<int>(state.range(0)), H = static_cast<int>(state.range(1));
  const Bitmap32 pixels = decode(cameraJpeg(), 1);
  const PictureSize size = show::ShownSize(0, W, H, kPhotoW, kPhotoH);
  for (auto _ : state) benchmark::DoNotOptimize(reduceByArea(pixels, size.width, size.height).data());
}

}  // namespace

BENCHMARK(BM_PlaceJpeg24MP_ShownSize)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceJpeg24MP_FullSize)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaReduce24MP)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
