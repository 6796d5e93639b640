#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace app {

// One line of JSON the page's end-to-end test reads through the module, so it can aim at the
// buttons the game shows and see what a tap did: "frame", "inGame", "phase", "currentIdSlice"
// (the next slice id of the sweep), "sliceOffset" (how far the sweeping wave is from the stack
// axis; null between waves), "stopWindow" (within which distance a tap drops it), "carX" (null
// before the car exists), "coins", "level", and "buttons": every showing button's object name,
// bound operation and centre in canvas pixels.
std::string PageProbeJson(platform::Engine& engine);

}  // namespace app
