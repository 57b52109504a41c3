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
Template LogPickup();
Template FlourBag();
Template KettlePickup();
// A mushroom for the mushroom counter.
Template Mushroom();

// The night: the clock with its record panel (Hud/Clock, Hud/Record), the quest
// panel with the objective marker (Hud/Mushrooms, Hud/Marker), and the zones.
Template NightClock();
Template QuestHud();
Template StartZone();
Template StopClockZone();
Template StopControlZone();
Template AdvertZone();
Template FinishZone();

}  // namespace yolka::prefabs
