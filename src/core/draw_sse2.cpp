#include "core/draw_kernels.h"

namespace raster {

const RowKernels* sse2Kernels() { return nullptr; }

}  // namespace raster
