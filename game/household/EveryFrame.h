#pragma once
// Per-frame hooks that meet bad scene data would fail, and be logged, sixty
// times a second. These run the frame's work and say what is wrong once; the
// work is tried again every frame, so a reference set later takes effect.

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace yolka {

template <class F>
void everyFrame(Component& c, bool& warned, F&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    if (!warned)
      logError(std::string(c.typeName()) + " on " + c.gameObject().path() + ", update: " + e.what() +
               " (said once; the frame's work is skipped until it is fixed)");
    warned = true;
  }
}

}  // namespace yolka
