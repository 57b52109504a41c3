#pragma once
// Every stored preference key of the game, with the default its readers pass.
// Progress and settings live only here; there is no save file of our own.
//
//   int level = Prefs::getInt(keys::kSl, keys::kSlDefault);
//   Prefs::setInt(keys::slzh(level), 1);

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace yolka::keys {

// Difficulty level, 0 (gentlest) to 4 (hardest). Only 0..4 are ever written.
inline constexpr std::string_view kSl = "sl";
inline constexpr int32_t kSlDefault = 2;

// Thirst fill at the story controller's last tick; the ending scene reads it.
inline constexpr std::string_view kZhazhda = "zhazhda";
inline constexpr float kZhazhdaDefault = 1.0f;

// Best (shortest) night: minutes and seconds. recmin 0 means no record yet.
inline constexpr std::string_view kRecMin = "recmin";
inline constexpr std::string_view kRecSec = "recsec";
inline constexpr int32_t kRecMinDefault = 0;
inline constexpr int32_t kRecSecDefault = 0;

// Best scores of the pie-survival game and of the walker game.
inline constexpr std::string_view kSurv = "surv";
inline constexpr std::string_view kSurv1 = "surv1";
inline constexpr int32_t kSurvDefault = 0;
inline constexpr int32_t kSurv1Default = 0;

// Coins, and the selected skin.
inline constexpr std::string_view kMoney = "money";
inline constexpr int32_t kMoneyDefault = 0;
inline constexpr std::string_view kSkin = "skin";
inline constexpr int32_t kSkinDefault = 0;

// Promotion panel closed (1), and the review-request counter (panel at exactly 2).
inline constexpr std::string_view kQrk4 = "qrk4";
inline constexpr int32_t kQrk4Default = 0;
inline constexpr std::string_view kOtz = "otz";
inline constexpr int32_t kOtzDefault = 0;

// Graphics quality index: its two readers pass different defaults.
inline constexpr std::string_view kQuality = "quality";
inline constexpr int32_t kQualityDefaultMenu = 2;
inline constexpr int32_t kQualityDefaultSettings = 1;

// Look sensitivity: the controller and the settings slider pass different defaults.
inline constexpr std::string_view kSens0 = "sens0";
inline constexpr float kSens0DefaultController = 1.0f;
inline constexpr float kSens0DefaultSlider = 0.4f;
// Look-joystick turn rate. Nothing writes it, so the default is what applies.
inline constexpr std::string_view kSens1 = "sens1";
inline constexpr float kSens1Default = 0.02f;

// "Russian" or "English". No default: readers ask hasKey first and fall back to
// the system language.
inline constexpr std::string_view kLanguage = "Language";
// Written as 1 whenever the player picks a language; nothing reads it.
inline constexpr std::string_view kLng = "lng";

// The player's own settings beside those above: volumes 0..1 (master, music,
// effects), look inverted (1) or not, the camera's bob on (1) or off, and the
// desktop's keys, one key name per action ("key." + action, "Space", "E" ...).
inline constexpr std::string_view kVolumeMaster = "volMaster";
inline constexpr std::string_view kVolumeMusic = "volMusic";
inline constexpr std::string_view kVolumeEffects = "volEffects";
inline constexpr float kVolumeDefault = 1.0f;
inline constexpr std::string_view kInvertLook = "invertLook";
inline constexpr int32_t kInvertLookDefault = 0;
inline constexpr std::string_view kCameraBob = "cameraBob";
inline constexpr int32_t kCameraBobDefault = 1;
inline constexpr std::string_view kKeyPrefix = "key.";

// Per-index flag families: prefix + decimal index, no separator, no leading zeros.
// Each holds 1 or 0; on reading any non-zero value counts as set.
inline constexpr std::string_view kSlzhPrefix = "slzh";        // + difficulty level 0..4: night finished
inline constexpr std::string_view kEndPrefix = "end";          // + 0 (bad) or 1 (good): ending reached
inline constexpr std::string_view kSkinBuyPrefix = "skinBuy";  // + skin index: skin owned
inline constexpr int32_t kFlagDefault = 0;

inline std::string family(std::string_view prefix, int index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}
inline std::string slzh(int level) {
  return family(kSlzhPrefix, level);
}
inline std::string end(int index) {
  return family(kEndPrefix, index);
}
inline std::string skinBuy(int index) {
  return family(kSkinBuyPrefix, index);
}

// A family flag as its readers see it: any non-zero value is set.
inline bool flagSet(std::string_view key) {
  return Prefs::getInt(key, kFlagDefault) != 0;
}

// The difficulty as the story reads it, at the moment of use.
inline int32_t difficulty() {
  return Prefs::getInt(kSl, kSlDefault);
}

}  // namespace yolka::keys
