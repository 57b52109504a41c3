#pragma once
// Every death sequence starts by hiding the player's controller root, and
// nothing shows it again in that scene: a hidden root means an end is already
// being shown, so a further kill starts no second screamer or death screen.

#include "engine/core/GameObject.h"

namespace yolka {

inline bool deathUnderWay(const GameObject& playerRoot) {
  return !playerRoot.activeSelf();
}

}  // namespace yolka
