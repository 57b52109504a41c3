// Yarel, the bystander who cries out when Bumko is hit.
#include "engine/audio/Sounds.h"
#include "engine/core/Runtime.h"
#include "game/story/BumkoVoice.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {
Template yarel() {
  return {"Yarel", [](GameObject& root) {
            auto& voice = root.add<YarelVoice>();
            voice.aud = kit::sound(root, "pain");
            voice.clips = {Sounds::get("pain"), Sounds::get("alarm")};
          }};
}
}  // namespace
YOLKA_PREFAB(Yarel, yarel);
}  // namespace yolka
