/*
 * Empty bodies for the two survival builders, which add nothing to the runtime.
 */
#include "engine/core/Runtime.h"
#include "scenes/survival/SurvivalScenes.h"
namespace yolka::survival {
void buildPies(Runtime&) {}
void buildWalkers(Runtime&) {}
}
