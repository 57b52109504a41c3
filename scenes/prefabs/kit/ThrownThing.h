#pragma once
// A thing lying about to be thrown: a small body tagged for what the creatures make of it.

#include "engine/core/Template.h"

namespace yolka {
Template thrownThing(const char* name, const char* tag);
}  // namespace yolka
