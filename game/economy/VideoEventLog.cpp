#include "game/economy/VideoEventLog.h"

#include "engine/core/Log.h"

namespace yolka {

void VideoEventLog::onRewardedVideoLoaded(bool) {
  logInfo("Video loaded");
}
void VideoEventLog::onRewardedVideoFailedToLoad() {
  logInfo("Video failed");
}
void VideoEventLog::onRewardedVideoShowFailed() {
  logInfo("Video show failed");
}
// The SDK's "shown" event has always been logged with the click text.
void VideoEventLog::onRewardedVideoShown() {
  logInfo("Video clicked");
}
void VideoEventLog::onRewardedVideoClicked() {
  logInfo("Video clicked");
}
void VideoEventLog::onRewardedVideoExpired() {
  logInfo("Video expired");
}

}  // namespace yolka
