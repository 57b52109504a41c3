#pragma once

namespace yolka {
class Runtime;
namespace ending {
// Build index 5: the night's ending, good or bad by the stored thirst and level.
void build(Runtime& rt);
}  // namespace ending
}  // namespace yolka
