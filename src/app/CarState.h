#pragma once

#include "app/HeadlessRunner.h"

namespace app {

class JsonWriter;

// The ride's and the finish's members of the state line (present in every scene; null or
// empty where there is no car):
//  - "car": {"isMove", "speedUp", "finishSpeedUp", "isLaunch", "isFlashingMultiplierZone",
//    "position": [x, y, z], "fill"}: the car's phase flags, where it is, and the speed gauge;
//  - "road": the road parts built ahead of the car and not yet removed, oldest first, each
//    {"z", "carries"}: "slice", "key" or "obstacle" while that object is there and still acts
//    (a used obstacle no longer does), null otherwise;
//  - "launched": from the launch on, the slices still in play, each {"kind", "position",
//    "countMultiplier"}; empty before;
//  - "result": {"multiplierText", "coins"} once the farthest slice has decided them, null
//    until then.
void AppendCarState(JsonWriter& json, HeadlessRunner& runner);

}  // namespace app
