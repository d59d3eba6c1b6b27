// Picks the kernel set once, from what the processor offers.

#include "core/draw_kernels.h"

namespace raster {

const RowKernels& bestKernels() {
  static const RowKernels& best = [] () -> const RowKernels& {
    if (const RowKernels* k = avx512Kernels()) return *k;
    if (const RowKernels* k = avx2Kernels()) return *k;
    if (const RowKernels* k = sse2Kernels()) return *k;
    return scalarKernels();
  }();
  return best;
}

}  // namespace raster
