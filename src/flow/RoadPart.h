#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace flow {

// One straight piece of the road, 20 units long along +z. Its three lane points are children
// of the piece; a pick-up or an obstacle is put at the world position of one of them.
class RoadPart : public platform::Component {
public:
    platform::ObjectHandle leftPos;
    platform::ObjectHandle centerPos;
    platform::ObjectHandle rightPos;
};

}  // namespace flow
