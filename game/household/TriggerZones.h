#pragma once
// Small zones of the story map that show, hide or sound things when the player
// walks in or out. Each tests its own tag: "Player1" or "Player".

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace yolka {

// "Player1": shows obj while inside.
class HintTrigger : public Component {
  YOLKA_COMPONENT(HintTrigger)
 public:
  Ref<GameObject> obj;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Visitor& v) override;
};

// "Player": shows every object of obj, for good.
class otcr : public Component {
  YOLKA_COMPONENT(otcr)
 public:
  std::vector<Ref<GameObject>> obj;
  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

// "Player": shows obj while inside.
class otcr11 : public Component {
  YOLKA_COMPONENT(otcr11)
 public:
  Ref<GameObject> obj;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Visitor& v) override;
};

// "Player1", the first time only: shows every object of otcr.
class otcrPlayer : public Component {
  YOLKA_COMPONENT(otcrPlayer)
 public:
  std::vector<Ref<GameObject>> otcr;
  std::vector<Ref<GameObject>> podbor;  // kept for the scene; nothing uses it
  bool ACTIVE = true;
  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

// "Player1": a rustle in the bushes.
class kustSound : public Component {
  YOLKA_COMPONENT(kustSound)
 public:
  Ref<AudioSource> aud;
  void onTriggerEnter(Collider& other) override;
  void reflect(Visitor& v) override;
};

// Tests "Player1" and does nothing more: a zone the scene keeps for later.
class camniADDTRUGGER : public Component {
  YOLKA_COMPONENT(camniADDTRUGGER)
 public:
  void onTriggerEnter(Collider& other) override;
};

// "Player1" near the dough table: its stop button is offered while inside.
class lepkaTriggerButton : public Component {
  YOLKA_COMPONENT(lepkaTriggerButton)
 public:
  Ref<GameObject> butt;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka
