#include "scenes/sandbox/SandboxParts.h"

namespace yolka::sandbox {
void addWorld(Runtime&) {}
}  // namespace yolka::sandbox
