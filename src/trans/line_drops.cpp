#include "trans/families.h"

namespace trans {

void DoLineDrops(EffectContext&, int) {}
void DoBoxOut(EffectContext&) {}
void DoBoxIn(EffectContext&) {}
void DoSpiralSweep(EffectContext&, int) {}

}  // namespace trans
