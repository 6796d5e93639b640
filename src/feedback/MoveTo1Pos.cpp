/*
 * Each tick moves the local position straight towards zero at constant speed; inside the rest
 * distance the transform is not written at all.
 */
#include "feedback/MoveTo1Pos.h"

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace feedback {

void MoveTo1Pos::OnTick() {
    platform::Transform& t = GetTransform();
    const platform::Vec3 local = t.LocalPosition();
    if (local.Length() > kRestDistance) {
        t.SetLocalPosition(platform::MoveTowards(local, platform::Vec3::Zero(),
                                                 speed * GetEngine().GetTime().DeltaTime()));
    }
}

}  // namespace feedback
