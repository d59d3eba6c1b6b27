#include "trans/families.h"

namespace trans {

void DoEllipses(EffectContext&, int) {}
void DoRandomPatterns(EffectContext&, int) {}

}  // namespace trans
