#pragma once
// The desktop's keys for the player's actions, as the settings store them: one
// key name per action under "key." + action, the game's own key when nothing is
// stored. Movement keeps the arrows, running both shifts and throwing a click of
// the captured mouse beside whatever key the player picks.
//
//   inputs.jumpKeys = keyBindings::keysFor(*keyBindings::find("jump"));  // "Space"

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Keys.h"

namespace yolka::keyBindings {

struct Action {
  const char* name;      // stored under "key." + name
  Key defaultKey;        // the key the game ships with
  const char* alsoKeys;  // always bound beside it ("Up"), or ""
  const char* textKey;   // its caption in the text tables
};

inline constexpr Action kActions[] = {
    {"forward", Key::W, "Up", "keys.forward"}, {"back", Key::S, "Down", "keys.back"},
    {"left", Key::A, "Left", "keys.left"},     {"right", Key::D, "Right", "keys.right"},
    {"jump", Key::Space, "", "keys.jump"},     {"run", Key::LeftShift, "RightShift", "keys.run"},
    {"use", Key::E, "", "keys.use"},           {"throw", Key::F, "LookClick", "keys.throw"},
};
inline constexpr int kCount = static_cast<int>(sizeof(kActions) / sizeof(kActions[0]));

const Action* find(std::string_view name);
std::string storedKeyName(const Action& a);  // "key.jump"
// Keys a player may bind: not Esc (it pauses and cancels), the console's key, the
// function keys, the slots' numbers, or the captured mouse's click.
bool bindable(Key k);
// The key bound now: the stored one when it names a bindable key, else the default. A stored
// name that makes no sense is bad data: it is logged and the default serves.
Key bound(const Action& a);
// What a ControlBinding or the input component takes: the bound key, then the "also" keys.
std::string keysFor(const Action& a);
// Stores k for a; an action that had k takes a's old key, so one key never works two
// actions. False, storing nothing, when k cannot be bound.
bool bind(const Action& a, Key k);

}  // namespace yolka::keyBindings
