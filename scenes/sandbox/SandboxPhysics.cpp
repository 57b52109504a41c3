#include "scenes/sandbox/SandboxParts.h"

namespace yolka::sandbox {
void addPhysics(Runtime&) {}
}  // namespace yolka::sandbox
