/*
 * Makes a template for a small kinematic box whose tag is also handed to the code that builds its
 * look.
 */
#include "scenes/prefabs/kit/ThrownThing.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "scenes/prefabs/kit/Looks.h"
#include "scenes/prefabs/kit/Parts.h"

namespace yolka {

Template thrownThing(const char* name, const char* tag) {
  // The lambda keeps the pointer, not the text, so tag must outlive the template.
  return {name, [tag](GameObject& root) {
            root.setTag(tag);
            root.add<BoxCollider>().size = glm::vec3(0.3f);
            kit::kinematicBody(root);
            kit::looks::thrownThing(root, tag);
          }};
}

}  // namespace yolka
