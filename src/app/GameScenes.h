#pragma once

#include "platform/Engine.h"

namespace app {

// Registers the game's scenes in build order: the start-up scene first, then "Game".
void RegisterGameScenes(platform::Engine& engine);

}  // namespace app
