#include "feedback/VertexSprings.h"

#include <algorithm>

namespace feedback {

bool StepVertexSprings(std::span<const platform::Vec3> rest, std::span<platform::Vec3> current,
                       std::span<platform::Vec3> velocity, float springRate, float damping,
                       float dt) {
    const std::size_t n = std::min({rest.size(), current.size(), velocity.size()});
    const float keep = 1.0f - damping * dt;
    bool moved = false;
    for (std::size_t i = 0; i < n; ++i) {
        const platform::Vec3 displacement = current[i] - rest[i];
        platform::Vec3 v = velocity[i] - (displacement * springRate) * dt;
        v = v * keep;
        velocity[i] = v;
        const platform::Vec3 next = current[i] + v * dt;
        moved = moved || !(next == current[i]);
        current[i] = next;
    }
    return moved;
}

}  // namespace feedback
