#include "platform/bullet/SphereCast.h"

namespace platform::bullet {
namespace {

// Bullet's: the cast ends where the gap is this small, or after this many steps.
constexpr btScalar kTouching = 0.001f;
constexpr int kMaxSteps = 64;

// A shape as the distance test sees it: a core, and a margin rounding it.
struct Core {
    int type = 0;
    btVector3 half{0.0f, 0.0f, 0.0f};
    btScalar margin = 0.0f;
};

bool CoreOf(const btCollisionShape& shape, Core& core) {
    core.type = shape.getShapeType();
    switch (core.type) {
        case BOX_SHAPE_PROXYTYPE:
            core.half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithoutMargin();
            break;
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto& cylinder = static_cast<const btCylinderShape&>(shape);
            if (cylinder.getUpAxis() != 1) {
                return false;
            }
            core.half = cylinder.getHalfExtentsWithoutMargin();
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            break;
        default:
            return false;
    }
    core.margin = shape.getMargin();
    return true;
}

// The gap between the core and a sphere of radius `reach` at `p` (negative where they overlap),
// with the normal from the core towards `p`; all in the shape's frame.
btScalar Gap(const Core& core, const btVector3& p, btScalar reach, btVector3& normal) {
    btVector3 nearest(0.0f, 0.0f, 0.0f);
    if (core.type == BOX_SHAPE_PROXYTYPE) {
        if (btFabs(p.x()) <= core.half.x() && btFabs(p.y()) <= core.half.y() &&
            btFabs(p.z()) <= core.half.z()) {
            // Inside the core: out through the nearest face.
            int axis = 0;
            for (int i = 1; i < 3; ++i) {
                if (core.half[i] - btFabs(p[i]) < core.half[axis] - btFabs(p[axis])) {
                    axis = i;
                }
            }
            normal.setZero();
            normal[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
            return -(core.half[axis] - btFabs(p[axis])) - reach;
        }
        nearest.setValue(btClamped(p.x(), -core.half.x(), core.half.x()),
                         btClamped(p.y(), -core.half.y(), core.half.y()),
                         btClamped(p.z(), -core.half.z(), core.half.z()));
    } else if (core.type == CYLINDER_SHAPE_PROXYTYPE) {
        const btScalar across = btSqrt(p.x() * p.x() + p.z() * p.z());
        const btVector3 out = across > SIMD_EPSILON
                                  ? btVector3(p.x() / across, 0.0f, p.z() / across)
                                  : btVector3(1.0f, 0.0f, 0.0f);
        const btScalar side = core.half.x() - across;
        const btScalar cap = core.half.y() - btFabs(p.y());
        if (side >= 0.0f && cap >= 0.0f) {
            // Inside the core: out through the side or a cap, whichever is nearer.
            if (side < cap) {
                normal = out;
                return -side - reach;
            }
            normal.setValue(0.0f, p.y() < 0.0f ? -1.0f : 1.0f, 0.0f);
            return -cap - reach;
        }
        nearest = out * btMin(across, core.half.x());
        nearest.setY(btClamped(p.y(), -core.half.y(), core.half.y()));
    }
    const btVector3 apart = p - nearest;
    const btScalar length = apart.length();
    normal = length > SIMD_EPSILON ? apart / length : btVector3(0.0f, 1.0f, 0.0f);
    return length - reach;
}

}  // namespace

SphereCast CastSphere(btScalar radius, const btVector3& from, const btVector3& to,
                      const btCollisionShape& shape, const btTransform& pose, SphereCastHit& hit) {
    Core core;
    if (!CoreOf(shape, core)) {
        return SphereCast::OtherShape;
    }
    const btScalar reach = radius + core.margin;
    const btVector3 start = pose.invXform(from);
    const btVector3 motion = pose.invXform(to) - start;
    btVector3 normal;
    btScalar gap = Gap(core, start, reach, normal);
    if (-motion.dot(normal) <= SIMD_EPSILON) {
        return SphereCast::Miss;
    }
    btScalar along = 0.0f;
    for (int step = 1; gap > kTouching; ++step) {
        const btScalar closing = -motion.dot(normal);
        if (closing <= SIMD_EPSILON) {
            return SphereCast::Miss;
        }
        const btScalar next = along + gap / closing;
        if (next > 1.0f || next <= along) {
            return SphereCast::Miss;
        }
        along = next;
        gap = Gap(core, start + motion * along, reach, normal);
        if (step > kMaxSteps) {
            return SphereCast::Miss;
        }
    }
    hit.fraction = along;
    hit.normal = pose.getBasis() * normal;
    return SphereCast::Hit;
}

}  // namespace platform::bullet
