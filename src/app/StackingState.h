#pragma once

#include "app/HeadlessRunner.h"

namespace stacking {
class SliceBehaviour;
}

namespace app {

class JsonWriter;

// The stacking phase's members of the state line (all present in every scene; empty, zero,
// false or null outside the game scene):
//  - "phase": the input phase, "Slices", "PickUp" or "Boost";
//  - "countSlices", "currentIdSlice": the level's ids and the id created last;
//  - "wave": the sweeping slices, lowest first, each {"kind", "position": [x, y, z],
//    "isRaycast" (a drop now would be accepted), "opaque"};
//  - "allSlices": the burger, bottom first, each {"kind", "position"};
//  - "sweepOver": the stacking has ended (ids used up or a drop rejected);
//  - "camera": {"position"} of the game camera;
//  - "burgerRect": [left, top, right, bottom], the burger's rectangle on the screen in pixels,
//    origin top-left as the touches use (see BurgerRect.h); null when nothing of it is in
//    front of the camera;
//  - "hints": {"stack", "move", "spam"}, true where showing (the hint objects "TutoStack",
//    "TutoMove" and "TutoSpam").
// A kind is the slice template's name ("Tomato", "Steak", "BottomBun", ...).
void AppendStackingState(JsonWriter& json, HeadlessRunner& runner);

// Opens a slice's object with the members every list of slices starts with, "kind" and
// "position", so that a slice reads the same wherever the state line lists it; the caller adds
// its own members and closes the object.
void BeginSliceEntry(JsonWriter& json, const stacking::SliceBehaviour& slice);

}  // namespace app
