#include "trans/families.h"

namespace trans {

void DoFades(EffectContext&, int) {}
void DoFadeUnfolds(EffectContext&, int) {}

}  // namespace trans
