#pragma once
// Snow-covered firs for the terrain's tree prototypes, in three sizes. Each has a
// near model (tiers of branches, each with snow lying on its upper half, and a
// trunk), a middle one (the same tiers with fewer sides), a distant one (a dark
// body under a snowy top) and a far one (one open pyramid, dark below and snowy
// at the tip), as the four levels of a detail group. Every model is one mesh with one material, so a forest
// is a handful of instanced batches; the far model casts no shadow (it stands beyond the shadow distance
// anyway).

#include "engine/core/Template.h"

namespace yolka::prefabs {

enum class FirSize : int { Small = 0, Medium = 1, Tall = 2 };

// "SnowyFirSmall" (about 4 m), "SnowyFir" (about 7 m), "SnowyFirTall" (about 10 m).
Template snowyFir(FirSize size);

}  // namespace yolka::prefabs
