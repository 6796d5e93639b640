#pragma once

#include "platform/Template.h"

namespace scenes {

// One flying coin and one flying key, each carrying its fly-to behaviour at the default
// speeds. Built under the head-up display's flying layer; sized here, then scaled at random
// by their behaviour.
platform::Template FlyingCoinTemplate();
platform::Template FlyingKeyTemplate();

}  // namespace scenes
