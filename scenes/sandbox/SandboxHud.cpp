#include "scenes/sandbox/SandboxParts.h"

namespace yolka::sandbox {
void addHud(Runtime&) {}
}  // namespace yolka::sandbox
