// A mug of tea to throw: it quenches Dovan.
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/ThrownThing.h"

namespace yolka {
namespace {
Template makeMug() {
  return thrownThing("Mug", "mug");
}
}  // namespace
YOLKA_PREFAB(Mug, makeMug);
}  // namespace yolka
