#pragma once

#include <string>

#include "app/HeadlessRunner.h"

namespace app {

class JsonWriter;

// One line of JSON describing the running game, for scripts and tests. It is made of
// sections, each appending its own members to the one top-level object; a subsystem adds its
// members by adding its section to the list in StateJson.cpp. Scripts depend on the member
// names: keep them stable.
std::string StateJson(HeadlessRunner& runner);

// A section: appends members (Key, then a value) to the open top-level object.
using StateSection = void (*)(JsonWriter& json, HeadlessRunner& runner);

// The engine's members: "scene" (its name), "frame", "objects", "haptics" {"short", "pop"}
// (pulses so far), "volume", "sounds" (plays so far, by sound name), and "labels": every
// active text label, object name to text (a name met again gets "#2", "#3" ... so no member
// is lost).
void AppendEngineState(JsonWriter& json, HeadlessRunner& runner);

}  // namespace app
