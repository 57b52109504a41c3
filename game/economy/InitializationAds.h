#pragma once
// Starts the advertising SDK in each scene that carries it, and receives the
// rewarded-video events until a placement shows a video and takes them over.

#include <string>

#include "engine/core/Component.h"
#include "game/economy/VideoEventLog.h"

namespace yolka {

class InitializationAds final : public Component, public VideoEventLog {
  YOLKA_COMPONENT(InitializationAds)
 public:
  bool testingMode = false;
  // A setting (YOLKA_ADS_APP_KEY), never written in the source. The console
  // shows only whether it is set.
  std::string APP_KEY = adsAppKey();

  void start() override;
  void reflect(Visitor& v) override;
};

}  // namespace yolka
