#pragma once
// SlotRow: the item slots along the top, packed left to right with no gaps for
// the items the player has none of, and keys 1, 2, 3 ... by position, so the
// first slot the player sees is always key 1 whatever item it holds.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class SlotRow final : public Component {
  YOLKA_COMPONENT(SlotRow)
 public:
  static constexpr int kMaxKeys = 9;  // keys 1..9; slots past the ninth take no key

  std::vector<Ref<GameObject>> slots;  // in item order; each has a RectTransform and a ControlBinding
  std::vector<Ref<Text>> keyHints;     // index-aligned: the slot's key number shown on it
  float pitch = 118.0f;                // canvas units from one slot's centre to the next

  // The slot that key n (1-based) picks now, or null.
  GameObject* slotForKey(int n) const;

  // After the frame's stations and pickups changed the counts.
  void lateUpdate() override;
  void reflect(Visitor& v) override;

 private:
  std::vector<int> placed_;  // each slot's position in the row last laid out (-1 hidden)
  int hintsShown_ = -1;      // the key numbers show only where there are keys (not on a touch screen)
};

}  // namespace yolka
