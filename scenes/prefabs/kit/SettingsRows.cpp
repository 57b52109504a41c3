/*
 * Builds a column of captioned settings rows and wires each control to one GameOptions component.
 * The component goes on the parent first, because the sliders and toggles bind to it by operation
 * name. A running row index sets each row's height, so an optional row shifts those after it.
 * References to the finished controls are then stored back in the component.
 */
#include "scenes/prefabs/kit/SettingsRows.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Binding.h"
#include "engine/ui/Slider.h"
#include "game/environment/GameOptions.h"
#include "scenes/prefabs/kit/Interface.h"

namespace yolka::kit {

namespace {
// Row k sits k steps below the centre: with a step of 90 and centre y of 180, row 2 is at y 0. The
// caption covers the left 52% of the width, which keeps it clear of the control.
GameObject& row(GameObject& parent, const std::string& name, const char* captionKey,
                const SettingsRowsStyle& s, int k) {
  GameObject& r = node(parent, name,
                       {.anchor = {0.5f, 0.5f},
                        .position = s.centre - glm::vec2(0.0f, s.step * float(k)),
                        .size = {s.width, s.rowHeight}});
  GameObject& caption = node(
      r, "Caption",
      {.anchor = {0.0f, 0.5f}, .position = {s.width * 0.26f, 0.0f}, .size = {s.width * 0.52f, s.rowHeight}});
  TextStyle t = kMenuText;
  t.size = s.textSize;
  t.align = TextAlign::MiddleLeft;
  t.raycastTarget = false;
  keyed(label(caption, "Label", "", t), captionKey);
  return r;
}

// Spans 57% to 99% of the row's width, measured back from the right edge: at 760 wide, about 433
// to 752.
Slider& slider(GameObject& r, const SettingsRowsStyle& s, float lo, float hi) {
  GameObject& track = node(r, "Slider",
                           {.anchor = {1.0f, 0.5f},
                            .position = {-s.width * 0.22f, 0.0f},
                            .size = {s.width * 0.42f, s.rowHeight * 0.7f}});
  Slider& sl = track.add<Slider>();
  sl.minValue = lo;
  sl.maxValue = hi;
  return sl;
}

TextLocalization& toggle(GameObject& r, const SettingsRowsStyle& s, GameOptions& o, const char* op) {
  ButtonStyle b = kMenuButton;
  b.text.size = s.textSize;
  Button& button = keyed(kit::button(r, "Toggle",
                                     {.anchor = {1.0f, 0.5f},
                                      .position = {-s.width * 0.13f, 0.0f},
                                      .size = {s.width * 0.26f, s.rowHeight}},
                                     "", b, &o, op),
                         "settings.on");
  // Relies on the button's text child being named "Label" and on keyed having given it a
  // TextLocalization; neither lookup is checked.
  return *button.gameObject().transform().find("Label")->gameObject().get<TextLocalization>();
}
}  // namespace

GameOptions& settingsRows(GameObject& parent, const SettingsRowsStyle& s) {
  GameOptions& o = parent.add<GameOptions>();
  int k = 0;
  // Without this row k stays 0, so MasterRow takes the top place.
  if (s.sensitivity) {
    Slider& look = slider(row(parent, "SensitivityRow", "settings.sensitivity", s, k++), s, 0.05f, 1.5f);
    bindOperation(look.onValueChanged, o, "sensCamera");
    o.sensitivity = look;
  }
  const struct {
    const char* name;
    const char* key;
    const char* op;
    Ref<Slider> GameOptions::*slot;
  } kVolumes[] = {{"MasterRow", "settings.volume.master", "setMaster", &GameOptions::master},
                  {"MusicRow", "settings.volume.music", "setMusic", &GameOptions::music},
                  {"EffectsRow", "settings.volume.effects", "setEffects", &GameOptions::effects}};
  for (const auto& v : kVolumes) {
    Slider& sl = slider(row(parent, v.name, v.key, s, k++), s, 0.0f, 1.0f);
    bindOperation(sl.onValueChanged, o, v.op);
    // The member pointer picks which GameOptions field receives this slider.
    o.*v.slot = sl;
  }
  o.invertState = toggle(row(parent, "InvertRow", "settings.invert", s, k++), s, o, "toggleInvertLook");
  o.bobState = toggle(row(parent, "BobRow", "settings.bob", s, k++), s, o, "toggleCameraBob");
  return o;
}

}  // namespace yolka::kit
