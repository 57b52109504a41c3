// The sound of the night everywhere at once: wind in gusts over the valley.
// Places with their own sound (the stove's fire, the well's water) carry it
// themselves, heard from where they stand.
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template nightAmbience() {
  return {"NightAmbience", [](GameObject& root) {
            AudioSource& wind = kit::sound(kit::child(root, "Wind"), "wind", 0.0f);
            wind.loop = true;
            wind.playOnAwake = true;
            wind.volume = 0.35f;
          }};
}
}  // namespace
YOLKA_PREFAB(NightAmbience, nightAmbience);
}  // namespace yolka
