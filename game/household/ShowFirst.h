#pragma once
// The stations show a count as a row of objects: the logs in the stove, the
// pies on a tray. A row shorter than the count is scene data gone wrong, and
// ends the operation with a line that says which row and how short it is.

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace yolka {

inline void hideAll(const std::vector<Ref<GameObject>>& row) {
  for (const Ref<GameObject>& o : row) o->setActive(false);
}

// Hides the whole row, then shows row[0] .. row[n - 1].
inline void showFirst(const std::vector<Ref<GameObject>>& row, int n, const char* rowName) {
  hideAll(row);
  if (n > static_cast<int>(row.size()))
    throw MissingReferenceError(std::string(rowName) + " holds " + std::to_string(row.size()) + " objects, " +
                                std::to_string(n) + " are to be shown");
  for (int k = 0; k < n; ++k) row[k]->setActive(true);
}

}  // namespace yolka
