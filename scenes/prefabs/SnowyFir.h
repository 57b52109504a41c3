#pragma once
// Snow-covered firs for the terrain's tree prototypes, in three sizes. Each has a
// near model (tiers of branches, each with snow lying on its upper half, and a
// trunk) and a far model (one snowy cone), as the two levels of a detail group.
// Both models are one mesh with one material each, so a forest is a handful of
// instanced batches; only the near model casts shadows (the far one stands
// beyond the shadow distance anyway).

#include "engine/core/Template.h"

namespace yolka::prefabs {

enum class FirSize : int { Small = 0, Medium = 1, Tall = 2 };

// "SnowyFirSmall" (about 4 m), "SnowyFir" (about 7 m), "SnowyFirTall" (about 10 m).
Template snowyFir(FirSize size);

}  // namespace yolka::prefabs
