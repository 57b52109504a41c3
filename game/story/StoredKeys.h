#pragma once
// The stored keys moved to game/common/StoredKeys.h, where every subsystem may
// include them; this forwarding header keeps branches begun before the move
// building. Include the new path.
#include "game/common/StoredKeys.h"
