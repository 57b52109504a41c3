#pragma once
// The household's prefabs. Each stands on the ground at its origin with its
// front (where the player uses it) towards -z. Paths under each root that
// layouts and scripts use are listed with it.

#include "engine/core/Template.h"

namespace yolka::prefabs {

// Stove: Fire, Logs/Log0..28, Tray (the pies baking), Kettle, Steam, TakePies
// and TakeTea (used to take out), Hud (Wood, BakeBar, BoilBar, the labels and hints).
Template Stove();
// DoughTable: TableTray (Pie0..12, the "lepka" animator), Flour, StopZone, Hud (FlourBar,
// Stop, Hint). Link trayHand, inventoryUI and, on StopZone, nothing more.
Template DoughTable();
// The tray carried from the table (trayConnect), to hang under the player's hand.
Template CarriedTray();
// Well: KettleFilling, KettleByWell, Hud/Hint.
Template Well();
// ChoppingBlock: Axe (its pivot), Spawn0..2, Hud/Hint. Chops into Firewood.
Template ChoppingBlock();
// Pickups collected by standing by them: a firewood piece, a log, a flour bag, the kettle.
Template Firewood();
Template PileLog();
Template FlourBag();
Template KettlePickup();
// Quest things that count when walked over: a mushroom, a parrot in its cage,
// the key, a garland fuse, and a ride down the snow slide.
Template Mushroom();
Template Parrot();
Template QuestKey();
Template Fuse();
Template SnowSlide();
// The deer who hands out the tasks (Hud/Task1..3, Presents, Fence, KeyIcon,
// FinishMark), the key gate (Shut, Open, HintZone, Hud/Hint) and the small
// zones of the map; a spawner of firewood at every "waypoint".
Template Deer();
Template KeyGate();
Template ShowZone();
Template NearZone();
Template FirstVisitZone();
Template Bush();
Template MobDoorZone();
Template StoneZone();
Template WoodSpawner();
Template Sign();

// The night: the clock with its record panel (Hud/Clock, Hud/Record), the quest
// panel with its five counters, the game-complete check and the objective
// marker (Hud/Mushrooms, Hud/Parrots, Hud/Keys, Hud/Garland, Hud/Slide,
// Hud/AllDone, Hud/Marker), and the zones.
Template NightClock();
Template QuestHud();
Template StartZone();
Template StopClockZone();
Template StopControlZone();
Template AdvertZone();
Template FinishZone();

}  // namespace yolka::prefabs
