// A cucumber to throw: it poisons Bumko.
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/ThrownThing.h"

namespace yolka {
namespace {
Template makeOgurez() {
  return thrownThing("Ogurez", "ogurez");
}
}  // namespace
YOLKA_PREFAB(Ogurez, makeOgurez);
}  // namespace yolka
