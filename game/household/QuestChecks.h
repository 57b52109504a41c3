#pragma once
// The checks that react to finished quests: the deer who hands out the tasks,
// the game-complete check and the key door.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace yolka {

// "Player1" at the deer: the parrots done show task 1, the mushrooms task 2 and
// the presents, both together task 3, the key and an open fence; the key
// counter done shows the way to the finish.
class OlenManager : public Component {
  YOLKA_COMPONENT(OlenManager)
 public:
  Ref<GameObject> zadanie1Comolete;
  Ref<GameObject> zadanie2Comolete;
  Ref<GameObject> podarky;
  Ref<GameObject> zadanie3;
  Ref<GameObject> keyUI;
  Ref<GameObject> ograda;  // the fence
  Ref<GameObject> kt_Finish;

  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

// Each frame: mushrooms and the attraction both done show the finish.
class GameCompleteChek : public Component {
  YOLKA_COMPONENT(GameCompleteChek)
 public:
  Ref<GameObject> finish;

  void update() override;
  void reflect(Visitor& v) override;

 private:
  bool warned_ = false;
};

// "Player1" at the key door with the key counter done: the door opens and its hint goes.
class DoorManager : public Component {
  YOLKA_COMPONENT(DoorManager)
 public:
  Ref<GameObject> door1;
  Ref<GameObject> doorOpen;
  Ref<GameObject> HINTtrigger;
  Ref<GameObject> HINT;

  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka
