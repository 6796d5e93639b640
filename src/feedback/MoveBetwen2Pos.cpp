#include "feedback/MoveBetwen2Pos.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace feedback {

void MoveBetwen2Pos::OnTick() {
    if (!pos1 || !pos2) {
        return;
    }
    // Reduced in double first: app time grows without bound and a float would lose the phase.
    const double t = GetEngine().GetTime().SinceStart() * static_cast<double>(speed);
    const double wrapped = t - 2.0 * std::floor(t / 2.0);
    const float f = static_cast<float>(1.0 - std::fabs(wrapped - 1.0));
    GetTransform().SetPosition(
        platform::Lerp(pos1->GetTransform().Position(), pos2->GetTransform().Position(), f));
}

}  // namespace feedback
