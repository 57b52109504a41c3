/*
 * Hands a Ghost on the same object its missing player at start, and destroys the object in the
 * late update once the body is gone.
 */
#include "game/survival/GhostHome.h"

#include "engine/core/Runtime.h"
#include "game/common/HiddenPlayer.h"
#include "game/story/Ghost.h"

namespace yolka {

void GhostHome::start() {
  Ghost* flight = gameObject().get<Ghost>();
  if (flight && !flight->player) flight->player = findTaggedEvenHidden(runtime(), "Player1");
}

void GhostHome::lateUpdate() {
  const Ghost* flight = gameObject().get<Ghost>();
  const GameObject* body = flight ? flight->ghost.get() : nullptr;
  // Having no Ghost counts as a lost body too.
  if (!body || body->destroying()) runtime().destroy(gameObject());
}

}  // namespace yolka
