#pragma once
// The game's sound set, synthesised on first use and kept for the life of the
// process (no asset files). Names:
//   "step_snow" (and "step_snow_1" .. "step_snow_4", four variations),
//   "knock", "door", "key", "growl", "pain", "munch", "gulp", "wail",
//   "crackle" (stove fire, loops), "pour", "chop", "coin", "buy", "denied",
//   "click", "pickup", "fart", "splat", "alarm", "baked" (pies done), "splash"
//   (the well), "boil" (the kettle), "music_winter" (loops).
//
//   source.clip = Sounds::get("growl");
//   steps.playOneShot(Sounds::get("step_snow_2"));

#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace yolka {

class Sounds {
 public:
  // The named sound. An unknown name logs one line and gives a short silence,
  // so a typo in scene data is heard as nothing rather than a crash.
  static std::shared_ptr<AudioClip> get(std::string_view name);
  static bool has(std::string_view name);
  static std::span<const std::string_view> names();
};

}  // namespace yolka
