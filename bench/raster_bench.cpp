// Full-frame drawing next to a memcpy of the same frame, at 1920 x 1080 and 3840 x 2160.
// Compare each figure with BM_Memcpy of the same size from the same run; pixman's composite of
// the same blend, where the machine has pixman, is the reference for the blend kernels.

#include <benchmark/benchmark.h>

#include <cstring>

#include "core/draw.h"
#include "core/draw_kernels.h"
#include "core/region.h"

#ifdef SSS_BENCH_PIXMAN
#include <pixman.h>
#endif

namespace {

Bitmap32 picture(int width, int height, unsigned seed) {
  Bitmap32 b(width, height);
  for (int i = 0; i < width * height; ++i) {
    seed = seed * 1664525u + 1013904223u;
    b.data()[i] = seed;
  }
  return b;
}

struct Frames {
  Frames(const benchmark::State& state)
      : width(static_cast<int>(state.range(0))),
        height(static_cast<int>(state.range(1))),
        from(picture(width, height, 1)),
        to(picture(width, height, 2)) {}
  int width, height;
  Bitmap32 from, to;
};

void frameBytes(benchmark::State& state, const Frames& f) {
  state.SetBytesProcessed(state.iterations() * int64_t{f.width} * f.height * 4);
}

void BM_Memcpy(benchmark::State& state) {
  Frames f(state);
  for (auto _ : state) {
    std::memcpy(f.to.data(), f.from.data(), size_t{4} * f.width * f.height);
    benchmark::DoNotOptimize(f.to.data());
    benchmark::ClobberMemory();
  }
  frameBytes(state, f);
}

void BM_CopyRect(benchmark::State& state) {
  Frames f(state);
  for (auto _ : state) {
    copyRect(f.to, f.to.bounds(), f.from, f.from.bounds());
    benchmark::ClobberMemory();
  }
  frameBytes(state, f);
}

// Random source alphas take the per-pixel weight path; an opaque source (a crossfade, the
// common case) has one weight for every pixel.
void blendWith(benchmark::State& state, const raster::RowKernels* kernels, bool opaque = false) {
  if (!kernels) return state.SkipWithError("not supported here");
  Frames f(state);
  if (opaque) setAlpha(f.from, 255);
  for (auto _ : state) {
    raster::blendOverWith(*kernels, f.to, 0, 0, f.from, 128);
    benchmark::ClobberMemory();
  }
  frameBytes(state, f);
}

void BM_Blend(benchmark::State& state) { blendWith(state, &raster::bestKernels()); }
void BM_BlendSse2(benchmark::State& state) { blendWith(state, raster::sse2Kernels()); }
void BM_BlendOpaque(benchmark::State& state) { blendWith(state, &raster::bestKernels(), true); }
void BM_BlendOpaqueSse2(benchmark::State& state) {
  blendWith(state, raster::sse2Kernels(), true);
}
void BM_BlendAvx2(benchmark::State& state) { blendWith(state, raster::avx2Kernels()); }
void BM_BlendOpaqueAvx2(benchmark::State& state) {
  blendWith(state, raster::avx2Kernels(), true);
}
void BM_BlendScalar(benchmark::State& state) { blendWith(state, &raster::scalarKernels()); }

// A crossfade step: the old and the new frame blended into a third (the work frame).
void crossfadeWith(benchmark::State& state, const raster::RowKernels* kernels) {
  if (!kernels) return state.SkipWithError("not supported here");
  Frames f(state);
  setAlpha(f.from, 255);
  Bitmap32 work(f.width, f.height);
  for (auto _ : state) {
    raster::blendIntoWith(*kernels, work, f.to, f.from, 128);
    benchmark::ClobberMemory();
  }
  frameBytes(state, f);
}

void BM_CrossfadeInto(benchmark::State& state) { crossfadeWith(state, &raster::bestKernels()); }
void BM_CrossfadeIntoSse2(benchmark::State& state) { crossfadeWith(state, raster::sse2Kernels()); }

#ifdef SSS_BENCH_PIXMAN
// pixman's OVER of an opaque frame through a solid mask of 128: the opaque blend above.
void BM_BlendOpaquePixman(benchmark::State& state) {
  Frames f(state);
  setAlpha(f.from, 255);
  setAlpha(f.to, 255);
  const int stride = f.width * 4;
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, f.width, f.height, f.from.data(), stride);
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, f.width, f.height, f.to.data(), stride);
  const pixman_color_t half{0, 0, 0, 0x8080};
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, f.width, f.height);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  pixman_image_unref(dst);
  pixman_image_unref(src);
  frameBytes(state, f);
}
#endif

// One step of a region reveal: build an ellipse covering about half the frame, cut it to the
// frame and copy the new picture inside it.
void BM_RegionRevealEllipse(benchmark::State& state) {
  Frames f(state);
  const int w = f.width, h = f.height;
  // An ellipse inscribed in a box of 0.8 w x 0.8 h covers 0.5 of the frame.
  const Rect box{w / 10, h / 10, w - w / 10, h - h / 10};
  for (auto _ : state) {
    const Region region = Region::ellipse(box).intersect(f.to.bounds());
    copyRegion(f.to, f.from, region);
    benchmark::ClobberMemory();
  }
  frameBytes(state, f);
}

// The same with the union of four triangles that together cover half the frame (a propeller).
void BM_RegionRevealTriangles(benchmark::State& state) {
  Frames f(state);
  const int w = f.width, h = f.height;
  const Point c{w / 2, h / 2};
  for (auto _ : state) {
    Region region = Region::polygon({{0, 0}, c, {w / 2, 0}})
                        .unite(Region::polygon({{0, h}, c, {0, h / 2}}))
                        .unite(Region::polygon({{w, h}, c, {w / 2, h}}))
                        .unite(Region::polygon({{w, 0}, c, {w, h / 2}}));
    copyRegion(f.to, f.from, region.intersect(f.to.bounds()));
    benchmark::ClobberMemory();
  }
  frameBytes(state, f);
}

// A zoom step: 0.9 of the frame, centred, drawn scaled over the whole frame.
void scaleWith(benchmark::State& state, const raster::RowKernels* kernels) {
  if (!kernels) return state.SkipWithError("not supported here");
  Frames f(state);
  const int w = f.width, h = f.height;
  const Rect src{w / 20, h / 20, w - w / 20, h - h / 20};
  for (auto _ : state) {
    raster::drawScaledWith(*kernels, f.to, f.to.bounds(), f.from, src);
    benchmark::ClobberMemory();
  }
  frameBytes(state, f);
}

void BM_DrawScaled(benchmark::State& state) { scaleWith(state, &raster::bestKernels()); }
void BM_DrawScaledSse2(benchmark::State& state) { scaleWith(state, raster::sse2Kernels()); }
void BM_DrawScaledAvx2(benchmark::State& state) { scaleWith(state, raster::avx2Kernels()); }
void BM_DrawScaledScalar(benchmark::State& state) { scaleWith(state, &raster::scalarKernels()); }

void frameSizes(benchmark::internal::Benchmark* b) {
  b->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Memcpy)->Apply(frameSizes);
BENCHMARK(BM_CopyRect)->Apply(frameSizes);
BENCHMARK(BM_Blend)->Apply(frameSizes);
BENCHMARK(BM_BlendSse2)->Apply(frameSizes);
BENCHMARK(BM_BlendOpaque)->Apply(frameSizes);
BENCHMARK(BM_BlendOpaqueSse2)->Apply(frameSizes);
BENCHMARK(BM_BlendAvx2)->Apply(frameSizes);
BENCHMARK(BM_BlendOpaqueAvx2)->Apply(frameSizes);
BENCHMARK(BM_BlendScalar)->Apply(frameSizes);
#ifdef SSS_BENCH_PIXMAN
BENCHMARK(BM_BlendOpaquePixman)->Apply(frameSizes);
#endif
BENCHMARK(BM_CrossfadeInto)->Apply(frameSizes);
BENCHMARK(BM_CrossfadeIntoSse2)->Apply(frameSizes);
BENCHMARK(BM_RegionRevealEllipse)->Apply(frameSizes);
BENCHMARK(BM_RegionRevealTriangles)->Apply(frameSizes);
BENCHMARK(BM_DrawScaled)->Apply(frameSizes);
BENCHMARK(BM_DrawScaledSse2)->Apply(frameSizes);
BENCHMARK(BM_DrawScaledAvx2)->Apply(frameSizes);
BENCHMARK(BM_DrawScaledScalar)->Apply(frameSizes);

}  // namespace
