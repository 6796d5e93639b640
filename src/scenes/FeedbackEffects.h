#pragma once

#include "platform/Template.h"

namespace platform {
class SceneObject;
}

namespace scenes {

// The sparkle over the car when the burger picks something up on the road; the stack manager
// shows it at three times its size and removes it 5 s later.
platform::Template PickUpParticlesTemplate();
// The "+1" badge that floats up from the car on a pick-up; gone by itself after 1.2 s.
platform::Template PickUpTextTemplate();

// The celebration of the win: a burst of faces and stars in front of `camera`, as its child,
// inactive until the camera director shows it (the bursts play when it first shows). Returns
// it.
platform::SceneObject& BuildWinEffect(platform::SceneObject& camera);

}  // namespace scenes
