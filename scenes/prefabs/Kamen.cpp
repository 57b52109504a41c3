// Food to throw: it feeds Bumko and knocks him down.
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/ThrownThing.h"

namespace yolka {
namespace {
Template makeKamen() {
  return thrownThing("Kamen", "kamen");
}
}  // namespace
YOLKA_PREFAB(Kamen, makeKamen);
}  // namespace yolka
