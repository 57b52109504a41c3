/*
 * Registers the component with its runtime's Ui while enabled, and removes it on disable.
 */
#include "engine/ui/FreesCursor.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Ui.h"

namespace yolka {

void FreesCursor::onEnable() {
  Ui::of(runtime()).addCursorFreer(*this);
}

void FreesCursor::onDisable() {
  Ui::of(runtime()).removeCursorFreer(*this);
}

}  // namespace yolka
