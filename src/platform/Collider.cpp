/*
 * Turns a collider's stored sizes and its object's scale into world-unit geometry, and tells the
 * physics world when that geometry changes. Setters store a value and call ShapeChanged, which
 * marks the collider if it is registered. Geometry is worked out afresh on each call: the
 * subclass's ScaledShape supplies kind and half extents, then the shared code adds the centre and
 * enforces minimum sizes. Contains tests against that same result.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/SceneObject.h"

namespace platform {
namespace {

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Negative or not-a-number sizes count as zero.
float NonNegative(float value) {
    return value > 0.0f ? value : 0.0f;
}

Vec3 NonNegative(Vec3 v) {
    return {NonNegative(v.x), NonNegative(v.y), NonNegative(v.z)};
}

float Clamped(float halfExtent) {
    return std::max(halfExtent, Collider::kMinHalfExtent);
}

}  // namespace

void Collider::SetCenter(Vec3 offset) {
    center_ = offset;
    ShapeChanged();
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger_ != isTrigger) {
        isTrigger_ = isTrigger;
        ShapeChanged();
    }
}

void Collider::SetCoarseContacts(bool coarse) {
    if (coarseContacts_ != coarse) {
        coarseContacts_ = coarse;
        // The pairs choose their test as they form, so they must form again.
        ShapeChanged();
    }
}

ColliderGeometry Collider::Geometry() const {
    const Vec3 scale = GetTransform().LossyScale();
    ColliderGeometry g = ScaledShape(Abs(scale));
    // The centre keeps the scale's sign while the sizes use its absolute value: a centre x of 1
    // under scale -2 lands at -2, mirrored, with positive extents.
    g.center = Scale(center_, scale);
    g.halfExtents = {Clamped(g.halfExtents.x), Clamped(g.halfExtents.y), Clamped(g.halfExtents.z)};
    if (g.shape == ColliderShape::Capsule) {
        // The caps alone already make a capsule twice its radius tall.
        g.halfExtents.y = std::max(g.halfExtents.y, g.halfExtents.x);
    }
    return g;
}

bool Collider::Contains(Vec3 worldPoint) const {
    const Transform& t = GetTransform();
    const ColliderGeometry g = Geometry();
    // Undoes position and rotation only, because the geometry already includes the scale.
    const Vec3 p = t.Rotation().Inverse() * (worldPoint - t.Position()) - g.center;
    const Vec3 h = g.halfExtents;
    switch (g.shape) {
        case ColliderShape::Box:
            return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z;
        case ColliderShape::Sphere:
            return p.LengthSquared() <= h.x * h.x;
        case ColliderShape::Capsule: {
            // Half the length of the core line between the cap centres: radius 0.5 and height 2
            // give 1 - 0.5 = 0.5. Geometry keeps h.y at least h.x, so the clamp bounds below never
            // cross.
            const float segmentHalf = h.y - h.x;
            const Vec3 nearest = {0.0f, std::clamp(p.y, -segmentHalf, segmentHalf), 0.0f};
            return (p - nearest).LengthSquared() <= h.x * h.x;
        }
        case ColliderShape::Cylinder:
            return std::fabs(p.y) <= h.y && p.x * p.x + p.z * p.z <= h.x * h.x;
    }
    return false;
}

void Collider::OnEnabled() {
    GetEngine().GetPhysics().Register(*this);
}

void Collider::OnDisabled() {
    GetEngine().GetPhysics().Unregister(*this);
}

void Collider::OnDestroy() {
    GetEngine().GetPhysics().Unregister(*this);
}

void Collider::ShapeChanged() {
    if (registered_) {
        GetEngine().GetPhysics().MarkChanged(*this);
    }
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = NonNegative(size);
    ShapeChanged();
}

ColliderGeometry BoxCollider::ScaledShape(Vec3 scale) const {
    return {ColliderShape::Box, {}, Scale(size_, scale) * 0.5f};
}

void SphereCollider::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    ShapeChanged();
}

ColliderGeometry SphereCollider::ScaledShape(Vec3 scale) const {
    const float r = radius_ * std::max({scale.x, scale.y, scale.z});
    return {ColliderShape::Sphere, {}, {r, r, r}};
}

void UprightCollider::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    ShapeChanged();
}

void UprightCollider::SetHeight(float height) {
    height_ = NonNegative(height);
    ShapeChanged();
}

ColliderGeometry UprightCollider::ScaledShape(Vec3 scale) const {
    // Radius 0.5 and height 2 under scale (1, 3, 2) give radius 1 and half height 3.
    const float r = radius_ * std::max(scale.x, scale.z);
    return {shape_, {}, {r, 0.5f * height_ * scale.y, r}};
}

}  // namespace platform
