#include "core/draw_kernels.h"

namespace raster {

const RowKernels* avx2Kernels() { return nullptr; }

}  // namespace raster
