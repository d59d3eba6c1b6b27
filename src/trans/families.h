#pragma once

#include "trans/effect_context.h"

namespace trans {

// The effect families. Each receives its sub-effect number (the effect number minus the
// family's base) and draws every step of that variant through the context.
void DoSlides(EffectContext& ctx, int effect);          // effects 1-22
void DoUnfolds(EffectContext& ctx, int effect);         // effects 23-64 (sub-effects 1-42)
void DoLineDrops(EffectContext& ctx, int effect);       // effects 65-68
void DoBoxOut(EffectContext& ctx);                      // effect 69
void DoBoxIn(EffectContext& ctx);                       // effect 70
void DoEllipses(EffectContext& ctx, int effect);        // effects 71-76
void DoShapes(EffectContext& ctx, int effect);          // effects 77-95
void DoRandomPatterns(EffectContext& ctx, int effect);  // effects 96-100
void DoSpiralSweep(EffectContext& ctx, int effect);     // effects 101-102
void DoZooms(EffectContext& ctx, int effect);           // effects 103-114
void DoFades(EffectContext& ctx, int effect);           // effects 115-116
void DoFadeUnfolds(EffectContext& ctx, int effect);     // effects 117-120

}  // namespace trans
