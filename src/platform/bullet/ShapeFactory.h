#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/Collider.h"

namespace platform::bullet {

// The Bullet shape for a collider's geometry, centred on its own origin. Boxes and cylinders
// shrink their collision margin to fit thin sizes, so the outer surface is the size asked for.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderGeometry& geometry);

}  // namespace platform::bullet
