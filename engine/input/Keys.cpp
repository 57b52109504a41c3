/*
 * Translates keys and controller buttons to names and back through two constant tables indexed by
 * the enum value. Going to a name is a bounds-checked lookup. Going from a name is a linear search
 * of the same table without regard to case, then of a short alias list, so a listed name survives
 * a round trip while an alias comes back as its table name: "Esc" gives Key::Escape, which prints
 * as "Escape". Nothing here holds state that changes.
 */
#include "engine/input/Keys.h"

#include <array>
#include <cctype>

namespace yolka {
namespace {

// Entry i must name the Key of value i. The size comes from Key::Count, so too many names fail to
// compile, but too few leave empty entries at the end and a wrong order goes unnoticed.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown",  "A",         "B",       "C",        "D",   "E",         "F",        "G",         "H",
    "I",        "J",         "K",       "L",        "M",   "N",         "O",        "P",         "Q",
    "R",        "S",         "T",       "U",        "V",   "W",         "X",        "Y",         "Z",
    "0",        "1",         "2",       "3",        "4",   "5",         "6",        "7",         "8",
    "9",        "Space",     "Enter",   "Escape",   "Tab", "Backspace", "Delete",   "Backquote", "Up",
    "Down",     "Left",      "Right",   "Home",     "End", "PageUp",    "PageDown", "LeftShift", "RightShift",
    "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1",  "F2",        "F3",       "F4",        "F5",
    "F6",       "F7",        "F8",      "F9",       "F10", "F11",       "F12",      "LookClick"};

constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> kPadNames = {
    "South",         "East",      "West",       "North",  "Back",     "Start",    "LeftShoulder",
    "RightShoulder", "LeftStick", "RightStick", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

// The casts matter: std::tolower is undefined for a negative char other than EOF.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k])))
      return false;
  return true;
}

}  // namespace

std::string_view keyName(Key k) {
  // A negative value wraps to a huge index, so one bounds check covers both ends.
  const auto i = static_cast<size_t>(k);
  return i < kKeyNames.size() ? kKeyNames[i] : "Unknown";
}

std::optional<Key> keyFromName(std::string_view name) {
  // Starts at 1 so that "Unknown" is no match rather than a key. "w" matches entry 23, which is
  // Key::W.
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (equalsNoCase(name, kKeyNames[i])) return static_cast<Key>(i);
  struct Alias {
    std::string_view name;
    Key key;
  };
  static constexpr Alias kAliases[] = {
      {"Return", Key::Enter},   {"Esc", Key::Escape},      {"Shift", Key::LeftShift}, {"Ctrl", Key::LeftCtrl},
      {"Alt", Key::LeftAlt},    {"Grave", Key::Backquote}, {"`", Key::Backquote},     {"ArrowUp", Key::Up},
      {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left},  {"ArrowRight", Key::Right}};
  for (const Alias& a : kAliases)
    if (equalsNoCase(name, a.name)) return a.key;
  return std::nullopt;
}

std::string_view gamepadButtonName(GamepadButton b) {
  const auto i = static_cast<size_t>(b);
  return i < kPadNames.size() ? kPadNames[i] : "Unknown";
}

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
  // Starts at 0, unlike the keys, because South is a real button.
  for (size_t i = 0; i < kPadNames.size(); ++i)
    if (equalsNoCase(name, kPadNames[i])) return static_cast<GamepadButton>(i);
  struct Alias {
    std::string_view name;
    GamepadButton button;
  };
  static constexpr Alias kAliases[] = {{"A", GamepadButton::South},
                                       {"B", GamepadButton::East},
                                       {"X", GamepadButton::West},
                                       {"Y", GamepadButton::North}};
  for (const Alias& a : kAliases)
    if (equalsNoCase(name, a.name)) return a.button;
  return std::nullopt;
}

}  // namespace yolka
