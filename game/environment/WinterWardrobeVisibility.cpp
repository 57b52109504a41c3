/*
 * Copies the visibility state of one skinned mesh renderer onto the one on this object, first on
 * enabling and then in each late update.
 */
#include "game/environment/WinterWardrobeVisibility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace yolka {

void WinterWardrobeVisibility::onEnable() {
  wardrobe = gameObject().get<SkinnedMeshRenderer>();
  Sync();
}

void WinterWardrobeVisibility::Sync() {
  SkinnedMeshRenderer* s = source.get();
  SkinnedMeshRenderer* w = wardrobe.get();
  // With either reference empty, the wardrobe keeps the state it last had.
  if (!s || !w) return;
  w->setEnabled(s->enabled());
  w->forceRenderingOff = s->forceRenderingOff;
  gameObject().setLayer(s->gameObject().layer());
  w->renderingLayerMask = s->renderingLayerMask;
}

void WinterWardrobeVisibility::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("source", source);
  v.field("wardrobe", wardrobe);
}

}  // namespace yolka
