#pragma once
// What both front ends share: the stored preferences chosen by the options and
// a runtime with every scene registered.

#include <iosfwd>
#include <memory>

#include "app/Options.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"

namespace yolka {

std::unique_ptr<PrefStore> openPrefs(const AppOptions& options);

// Loads the scene the options name (default: build index 0). False with a log line if it is unknown.
bool loadStartScene(Runtime& rt, const AppOptions& options);

// The registered scenes, one a line: "INDEX NAME" (index -1: loaded by name only).
void printScenes(std::ostream& out);

// The headless runner: script, then --seconds / --frames. Returns the exit code.
int runHeadless(const AppOptions& options);

struct DesktopOptions;
// The desktop game: stored preferences, the start scene, then the window loop.
int runDesktopGame(const AppOptions& options, const DesktopOptions& desktop);

}  // namespace yolka
