/*
 * Copies the baked and realtime lightmap indices of the source renderer to this object's own
 * renderer, on enabling and again at start.
 */
#include "game/environment/ChunkLightmapBinding.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"

namespace yolka {

void ChunkLightmapBinding::awake() {
  // At most one per object: a second would only repeat the first.
  for (auto& c : gameObject().components())
    if (c.get() != this && !c->destroying() && dynamic_cast<ChunkLightmapBinding*>(c.get())) {
      // A binding already being destroyed does not count as a duplicate, so a replacement can be
      // added.
      logWarning("ChunkLightmapBinding on " + gameObject().path() +
                 ": the object already has one; this one is removed");
      setEnabled(false);
      runtime().destroy(*this);
      return;
    }
}

void ChunkLightmapBinding::Apply() {
  MeshRenderer* src = source.get();
  MeshRenderer* own = gameObject().get<MeshRenderer>();
  // With either renderer missing, the current lightmap settings stay as they are.
  if (!src || !own) return;
  own->lightmapIndex = src->lightmapIndex;
  // Scale 1 and offset 0 leave lightmap coordinates unchanged: (0.25, 0.5) stays (0.25, 0.5).
  own->lightmapScaleOffset = {1.0f, 1.0f, 0.0f, 0.0f};
  own->realtimeLightmapIndex = src->realtimeLightmapIndex;
  own->realtimeLightmapScaleOffset = {1.0f, 1.0f, 0.0f, 0.0f};
}

void ChunkLightmapBinding::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("source", source);
  v.op("Apply", this, &ChunkLightmapBinding::Apply);
}

}  // namespace yolka
