#include "feedback/VertexSprings.h"

#include <algorithm>

namespace feedback {

bool StepVertexSprings(std::span<const platform::Vec3> rest, std::span<platform::Vec3> current,
                       std::span<platform::Vec3> velocity, float springRate, float damping,
                       float dt) {
    static_assert(sizeof(platform::Vec3) == 3 * sizeof(float), "a Vec3 is three packed floats");
    const std::size_t n = 3 * std::min({rest.size(), current.size(), velocity.size()});
    const float keep = 1.0f - damping * dt;
    // The step treats x, y and z alike, so it runs over the floats: the same arithmetic in the
    // same order as vertex by vertex, in a loop the compiler can vectorise.
    const float* r = &rest.data()->x;
    float* c = &current.data()->x;
    float* v = &velocity.data()->x;
    unsigned moved = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float displacement = c[i] - r[i];
        const float speed = (v[i] - (displacement * springRate) * dt) * keep;
        v[i] = speed;
        const float next = c[i] + speed * dt;
        moved |= static_cast<unsigned>(next != c[i]);
        c[i] = next;
    }
    return moved != 0;
}

}  // namespace feedback
