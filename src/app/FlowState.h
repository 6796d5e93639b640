#pragma once

#include "app/HeadlessRunner.h"

namespace app {

class JsonWriter;

// The game flow's members of the state line:
//  - "panels": {"title", "win", "chests", "calendar", "blocker"}, true where showing;
//  - "inGame": play is on (false outside the game scene);
//  - "store": the ten progress values under the store's own key names (integers, and the two
//    reward dates as texts);
//  - "flying": {"coins", "keys"}, the reward icons in flight.
void AppendFlowState(JsonWriter& json, HeadlessRunner& runner);

}  // namespace app
