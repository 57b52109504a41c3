#include "scenes/prefabs/kit/Outline.h"

#include "engine/core/GameObject.h"
#include "game/player/Outline.h"

namespace yolka::kit {

// The same outline the usable things carry, built now and left showing.
void addOutline(GameObject& target) {
  target.add<Outline>().Create();
}

}  // namespace yolka::kit
