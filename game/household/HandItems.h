#pragma once
// The stations read and take from the hand inventory's counts by item index.
// A count that the scene's inventory does not have is scene data gone wrong:
// the use ends with a line that names the item.

#include <string>

#include "engine/core/Errors.h"
#include "game/player/InventoryScript.h"

namespace yolka {

inline int& itemCount(InventoryScript& inv, int index) {
  if (index < 0 || index >= static_cast<int>(inv.counts.size()))
    throw MissingReferenceError("the inventory has " + std::to_string(inv.counts.size()) + " counts, item " +
                                std::to_string(index) + " is needed");
  return inv.counts[static_cast<size_t>(index)];
}

// Takes one of an item: the slots are refreshed, and the hand emptied when it was the last.
inline void takeOne(InventoryScript& inv, int index) {
  int& n = itemCount(inv, index);
  n -= 1;
  inv.connectInventory();
  if (n == 0) inv.clearInventory();
}

}  // namespace yolka
