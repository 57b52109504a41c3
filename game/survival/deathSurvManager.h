#pragma once
// deathSurvManager: the pie-survival game's own state. Carried pies (and the
// throw button and held pie that show while there are any), the kill score,
// and at death the stored best score on the death panel.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "engine/ui/Graphic.h"

namespace yolka {

class deathSurvManager : public Component, public Shared<deathSurvManager> {
  YOLKA_COMPONENT(deathSurvManager)
 public:
  static constexpr int kSceneIndex = 3;
  static constexpr int kMenuIndex = 0;

  Ref<GameObject> dpanel;   // death panel; the creatures show it
  Ref<GameObject> dscream;  // screamer; the creatures show it
  int pirogCount = 0;
  Ref<Text> pirogTxt;
  Ref<GameObject> pirogButton;
  Ref<GameObject> pirogMesh;
  int record = 0;
  int schet = 0;
  Ref<Text> txt_Schet;
  Ref<Text> txt_curr;
  Ref<Text> txt_record;

  void start() override;

  void addPirog();    // a pie collected
  void minusPirog();  // a pie thrown
  void pirConn();     // throw button and held pie follow pirogCount
  void addSchet();    // a Dovan kill
  void death();       // final score and record onto the panel
  void restart();
  void exit();

  void reflect(Visitor& v) override;

 private:
  void showPies();
};

}  // namespace yolka
