/*
 * Looks a tag up in two passes: the engine's own search first, then a walk over the runtime's
 * whole object list.
 */
#include "game/common/HiddenPlayer.h"

#include "engine/core/Runtime.h"

namespace yolka {

GameObject* findTaggedEvenHidden(Runtime& rt, std::string_view tag) {
  if (GameObject* active = rt.findWithTag(tag)) return active;
  // Objects already being destroyed are passed over, so the caller gets null rather than one of
  // those.
  for (const auto& o : rt.objects())
    if (!o->destroying() && o->compareTag(tag)) return o.get();
  return nullptr;
}

}  // namespace yolka
