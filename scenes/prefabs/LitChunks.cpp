// Ground split into chunks after its lightmap was baked: the whole slab's
// renderer keeps the baked lightmap's index and the region it used, and each
// chunk takes the index from it with ChunkLightmapBinding (its own lightmap
// coordinates then address the whole texture). Four 3 m chunks (a low boarded floor, half sunk in the snow)
// round a source slab that stays hidden; read them with `get /Chunks/Chunk0@MeshRenderer.lightmapIndex`.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "game/environment/ChunkLightmapBinding.h"
#include "scenes/prefabs/PrefabLibrary.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {
namespace {

Template litChunks() {
  // Trodden snow and straw, so the cut between the chunks shows.
  const glm::vec4 trodden{0.62f, 0.66f, 0.74f, 1.0f}, straw{0.78f, 0.66f, 0.38f, 1.0f};
  MeshBuilder slab, chunkA, chunkB;
  slab.box({0.0f, 0.02f, 0.0f}, {6.0f, 0.04f, 6.0f}, trodden);
  chunkA.box({0.0f, 0.0f, 0.0f}, {2.9f, 0.5f, 2.9f}, trodden);
  chunkB.box({0.0f, 0.0f, 0.0f}, {2.9f, 0.5f, 2.9f}, straw);
  auto slabMesh = slab.build("Baked ground");
  auto meshA = chunkA.build("Ground chunk"), meshB = chunkB.build("Ground chunk (straw)");
  return {"LitChunks", [slabMesh, meshA, meshB](GameObject& root) {
            GameObject& source = kit::meshObject(root, "Baked", slabMesh, {kit::painted()});
            auto& baked = *source.get<MeshRenderer>();
            // As the bake left it: lightmap 0, this slab in its lower-left quarter.
            baked.lightmapIndex = 0;
            baked.lightmapScaleOffset = {0.5f, 0.5f, 0.0f, 0.0f};
            baked.realtimeLightmapIndex = 0;
            baked.realtimeLightmapScaleOffset = {0.5f, 0.5f, 0.0f, 0.0f};
            baked.forceRenderingOff = true;  // the chunks draw it
            for (int k = 0; k < 4; ++k) {
              const glm::vec3 at((k % 2) * 3.0f - 1.5f, 0.0f, (k / 2) * 3.0f - 1.5f);
              GameObject& c = kit::meshObject(root, "Chunk" + std::to_string(k),
                                              (k == 0 || k == 3) ? meshA : meshB, {kit::painted()});
              c.transform().setLocalPosition(at);
              c.add<ChunkLightmapBinding>().source = baked;
            }
          }};
}

}  // namespace
YOLKA_PREFAB(LitChunks, litChunks);
}  // namespace yolka
