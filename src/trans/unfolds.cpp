#include "trans/families.h"
#include "trans/unfold_strips.h"

namespace trans {

std::vector<StripSpec> UnfoldStrips(int, int, int, int) { return {}; }

void DoUnfolds(EffectContext&, int) {}

}  // namespace trans
