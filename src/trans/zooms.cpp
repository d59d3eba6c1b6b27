#include "trans/families.h"

namespace trans {

void DoZooms(EffectContext&, int) {}

}  // namespace trans
