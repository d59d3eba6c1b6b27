#include "trans/unfold_strips.h"

namespace trans {

std::vector<StripSpec> LineStrips(int, int, int, int) { return {}; }

}  // namespace trans
