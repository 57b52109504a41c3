// A bare object: a group for others (/Props, /Rounds), or a marker.
#include "scenes/prefabs/PrefabLibrary.h"

namespace yolka {
namespace {
Template empty() {
  return {"Empty", [](GameObject&) {}};
}
}  // namespace
YOLKA_PREFAB(Empty, empty);
}  // namespace yolka
