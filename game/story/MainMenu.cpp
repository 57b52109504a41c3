/*
 * Each button's operation passes straight through to the engine: scene loads by build index,
 * quitting, and clearing the preference store. del asks nothing before it erases.
 */
#include "game/story/MainMenu.h"

#include "engine/core/Reflect.h"
#include "engine/core/Runtime.h"
#include "engine/os/Os.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {

void Menu::StartGame(int index) {
  runtime().scenes().load(index);
}
void Menu::SURVIVAL() {
  runtime().scenes().load(kSurvivalScene);
}
void Menu::Exit() {
  quit();
}
void Menu::del() {
  Prefs::deleteAll();
}

void Menu::reflect(Visitor& v) {
  Component::reflect(v);
  v.op("StartGame", this, &Menu::StartGame);
  v.op("SURVIVAL", this, &Menu::SURVIVAL);
  v.op("Exit", this, &Menu::Exit);
  v.op("del", this, &Menu::del);
}

}  // namespace yolka
