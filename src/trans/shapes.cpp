#include "trans/families.h"

namespace trans {

void DoShapes(EffectContext&, int) {}

}  // namespace trans
