#pragma once

#include <string>

#include "app/HeadlessRunner.h"

namespace app {

// One line of JSON describing the running game, for scripts and tests: the active scene, the
// haptic pulses so far and the audio volume. Game subsystems add their own members here.
std::string StateJson(HeadlessRunner& runner);

}  // namespace app
