#pragma once

namespace yolka {
class Runtime;
namespace menu {
// The title screen, build index 0.
void build(Runtime& rt);
}  // namespace menu
}  // namespace yolka
