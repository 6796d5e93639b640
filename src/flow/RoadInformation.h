#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace flow {

// Marks the finish road and where on it the finish stands. Nothing in the game reads it;
// scene tools and tests use it to find the finish point of a built road.
class RoadInformation : public platform::Component {
public:
    platform::ObjectHandle finishPos;
};

}  // namespace flow
