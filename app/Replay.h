#pragma once
// Plays a recorded session back (headless, at the recorded frame times) and
// says whether it reached the same world: the checksums along the way, then
// the where line and the stored keys the recorded run ended with.

#include <iosfwd>
#include <string>

namespace yolka {

struct AppOptions;

// Exit code: 0 the same world, 1 it diverged (the first frame is printed), 2 the
// file is not a recording this build can play.
int runReplay(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace yolka
