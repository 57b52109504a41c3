#pragma once
// The how-to-play card: a few pictures and lines that tell a newcomer what the
// night is about. The first story start on a store shows it by itself; the
// pause panel's "How to play" shows it again. While it shows the game stands
// still (time scale 0) and every other interface is put away, so nothing under
// it takes a press; a tap, a click, a key or a controller button closes it and
// brings back the time scale it found.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace yolka {

class HowToPlay : public Component {
  YOLKA_COMPONENT(HowToPlay)
 public:
  // The stored key that says the card was seen (1) on this store.
  static constexpr const char* kSeenKey = "howto";

  Ref<GameObject> card;
  bool showOnFirstStart = true;

  bool showing() const { return showing_; }
  void Show();
  void Close();

  void start() override;
  void update() override;
  void onDestroy() override;
  void reflect(Visitor& v) override;

 private:
  bool showing_ = false;
  bool openedThisFrame_ = false;
  float timeScale_ = 1.0f;
  std::vector<Ref<Canvas>> hidden_;
};

}  // namespace yolka
