#pragma once
// The autoplay bot: plays a story night headless through the player's own
// controls. It walks the objective trail's stops along navigation paths (the
// move input), turns the view as a captured mouse does, runs through the
// stamina, picks hand slots and presses the use and throw buttons: stones and
// pies at Bumko when he comes close, tea at Dovan. It never moves the player
// or calls the night's rules itself. Deterministic for a seed at a fixed frame
// time.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace yolka {

class Runtime;

struct AutoplayReport {
  enum class End { Finished, Died, OutOfTime, NoNight };
  End end = End::NoNight;
  double gameSeconds = 0.0;  // scaled time the night ran
  int clockMinutes = 0;      // the night clock when it ended
  int clockSeconds = 0;
  int level = 2;                         // the stored difficulty it played
  int stopsPassed = 0, stops = 0;        // of the objective trail
  int unreached = 0;                     // stops it gave up on (counted as passed)
  int throws = 0, hits = 0;              // hits: the knock-downs of Bumko it saw
  float hunger = -1.0f, thirst = -1.0f;  // the bars at the end; -1 without a night controller
  // The game's heap allocations after the first kWarmSeconds (the bot's own set aside; its presses and
  // calls count as the game's): their number, in how many frames, the first one's game time. -1 where the
  // executable does not count allocations.
  static constexpr double kWarmSeconds = 10.0;
  long allocations = -1;
  long allocatingFrames = 0;
  double firstAllocationAt = -1.0;
  std::string stoppedAt;  // the stop it was heading for when the night ended
  std::string note;       // why, when not finished
};

// Steps rt at dt until the night is finished, the player dies, or maxMinutes of
// game time have passed. The active scene must be a story night with an
// objective trail (scene 1).
// guided: every goal comes from the screen only (the objective line, read as
// text, and the marker's arrow with its distance), never from the night's state.
AutoplayReport runAutoplay(Runtime& rt, float dt, double maxMinutes, uint64_t seed, bool guided = false);

// "autoplay: finished the night in 01:42 on level 2 (104.3 s of game time) ..."
void printAutoplayReport(std::ostream& out, const AutoplayReport& r);

}  // namespace yolka
