#pragma once
// The menu's promotion: the one-time panel for our sibling title (QRK4Chek),
// and the studio's links, the other titles' store pages and the review-request
// counter (web). Every address is an https page.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace yolka {

// Shown at every menu start until the player closes it once ("qrk4" = 1).
class QRK4Chek final : public Component {
  YOLKA_COMPONENT(QRK4Chek)
 public:
  int chek = 0;
  Ref<GameObject> qrk4UI;  // the promotion panel
  Ref<GameObject> menu;    // the main menu panel

  void start() override;
  // Remembers the panel as closed; the button's own wiring hides it.
  void close();
  void reflect(Visitor& v) override;
};

struct PromotedTitle {
  std::string_view op;   // the button's operation
  std::string_view url;  // its store page
};

class web final : public Component {
  YOLKA_COMPONENT(web)
 public:
  // The studio's pages and this game's store page.
  static constexpr std::string_view kVk = "https://vk.com/yolkagame";
  static constexpr std::string_view kYoutube = "https://www.youtube.com/@yolkagame";
  static constexpr std::string_view kTelegram = "https://t.me/yolkagame";
  static constexpr std::string_view kStorePage =
      "https://play.google.com/store/apps/details?id=games.yolka.night";
  // The cross-promotion panel: 17 app-store pages and one desktop-store page.
  static const PromotedTitle kTitles[18];

  int index = 0;         // the review-request counter, "otz"
  Ref<GameObject> otzv;  // the review-request panel, shown while the counter stands at 2

  void start() override;
  void indexplus();
  void VK();
  void ytb();
  void telega();
  void GP();
  // Opens title k's page (0..17); the numbered buttons' operations come here.
  void openTitle(int k);
  void reflect(Visitor& v) override;
};

}  // namespace yolka
