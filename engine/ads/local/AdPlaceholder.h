#pragma once
// The local provider's advert: a full-screen canvas above everything, with an
// "Реклама" / "Advert" label, the seconds left and a close button. It lives on
// a persistent object, so an advert shown on the way out of a scene stays up
// while the next scene loads under it.

#include <string>

#include "engine/ads/local/LocalAdProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace yolka {

class Text;

class PlaceholderAdScreen final : public AdScreen {
 public:
  static constexpr int kSortingOrder = 30000;  // above every game canvas

  void open(LocalAdProvider& provider, bool rewarded) override;
  void countdown(float secondsLeft) override;
  void close() override;

  // The advert's root object while one is up (tests press its close button).
  GameObject* root() const { return root_.get(); }

 private:
  Ref<GameObject> root_;
  Ref<Text> seconds_;
  int shownSeconds_ = -1;
};

// "Реклама" when the interface is in Russian, else "Advert".
std::string advertLabel();

}  // namespace yolka
