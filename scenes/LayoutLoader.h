#pragma once
// Layout files: a scene as text, in the console's grammar, one command a line.
//
//   # the yard
//   place Toilet /Toilet at 40,0,45 yaw 180
//   place Kamen /Props/Kamen at 0,0.2,0 scale 1.5
//   set /Bumko@NavMeshAgent.speed 2.5
//   link /Toilet@ToiletController.ai_script /Bumko@AI
//   link /Neighbour@AI_Pechka.waypoints /Rounds/Waypoint0 /Rounds/Waypoint1
//
// `place` builds a prefab from the library and names its root after the last
// part of the path; the rest of the path must be placed too (any line order).
// Positions, yaw and scale are local to the parent (world for a root).
// `set` writes a value, `link` points a reference (or a list of them) at
// objects; a link to an object fills a component reference with the object's
// component of that type. `set` and `link` run after every `place`, so line
// order does not matter, and everything runs under one build scope: awake and
// onEnable see the values.
//
// A bad line logs one error naming file, line and the nearest existing name,
// and the load goes on with the next line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace yolka {

class Runtime;

// Runs layout text; returns the number of bad lines. fileName only labels the errors.
int runLayout(Runtime& rt, std::string_view text, std::string_view fileName);
// Reads and runs a layout file; a missing file is one error.
int loadLayout(Runtime& rt, const std::filesystem::path& file);

// Where layout files are read from, in this order: the folder set here (the
// --layouts flag), the source tree's scenes/layouts (a build from a clone),
// a "layouts" folder next to the executable (an installed game).
void setLayoutDirectory(std::filesystem::path dir);
std::filesystem::path layoutDirectory();
std::filesystem::path layoutPath(std::string_view fileName);

// The nearest of names to text by edit distance, or "" when none is close.
std::string nearestName(std::string_view text, const std::vector<std::string>& names);

}  // namespace yolka
