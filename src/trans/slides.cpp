#include "trans/families.h"

namespace trans {

void DoSlides(EffectContext&, int) {}

}  // namespace trans
