#pragma once
// The templates of the survival games. The pie-survival director spawns the
// creatures and pies, the walker spawner the walkers:
//
//   director.bumko = prefabs::SurvivalBumko();
//   spawner.druzhok = prefabs::Druzhok();
//
// Each spawned creature carries its navigation agent (or flight), its trigger
// volume, hit points where pies can kill it, animations and a voice.

#include "engine/core/Template.h"

namespace yolka {
class GameObject;
}

namespace yolka::prefabs {

// The survival creatures' layer: they pass through each other's reach unnoticed
// (nothing in the games needs two creatures to meet), which keeps a crowd of
// sixty from testing every two of them against each other.
constexpr int kCreatureLayer = 8;
// Puts o on the creature layer and tells the physics world so.
void onCreatureLayer(GameObject& o);

// Bumko of the pie game: chases the player, dies on the third pie. Paths:
// Model (the body's animations: run, death), Pirog, Belly.
Template SurvivalBumko();
// Dovan of the pie game: the root is his home, Body flies and takes the pie.
Template SurvivalDovan();
// A pie lying on the field, with its pick-up ring (Ring, shown while the
// player stands in it).
Template SurvivalPie();
// A walker of the walker game: a small friendly creature. Model, Caught.
Template Druzhok();

}  // namespace yolka::prefabs
