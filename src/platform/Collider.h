#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace platform {

class PhysicsWorld;

namespace bullet {
class PhysicsObject;
}  // namespace bullet

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

// A collider's shape as the simulation builds it, in its object's axes with the object's lossy
// scale already applied.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    // Offset of the shape's centre from the object's origin, in world units along the object's
    // axes.
    Vec3 center;
    // Box: half its size. Sphere: the radius on every axis. Capsule and cylinder: (radius, half
    // the total height, radius), upright along the object's y axis.
    Vec3 halfExtents;
};

// A collision volume on a scene object. An object with colliders and no Rigidbody (on itself
// or an ancestor) is a static collider; colliders under a Rigidbody move with it. A trigger
// volume reports entries (Component::OnTriggerEnter) and never pushes anything.
//
// The collider is in the simulation while it is enabled on an active object; disabling it, or
// deactivating or destroying its object, takes it out at once (rays stop hitting it, its
// contacts end). Changes to size, centre, trigger flag or coarse contacts take effect at the
// next physics step or raycast.
class Collider : public Component {
public:
    // Every size is at least this, so a zero-size collider still builds a valid shape (units).
    static constexpr float kMinHalfExtent = 0.0005f;

    // In the object's own axes and units, before scale.
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 offset);

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    // Where two colliders that both allow it meet, a cylinder among them (against a cylinder or
    // a box) meets as the square prism of the same height and area: a small fraction of the
    // cost, for shapes heaped by the hundred where the difference cannot be seen. Contacts with
    // every other collider keep the true shapes. Off by default.
    bool CoarseContacts() const { return coarseContacts_; }
    void SetCoarseContacts(bool coarse);

    ColliderGeometry Geometry() const;
    // True when the world point lies inside the shape or on its surface, at the object's
    // current pose.
    bool Contains(Vec3 worldPoint) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroy() override;

    // Subclasses call this whenever a size changes.
    void ShapeChanged();
    // The shape's kind and half extents for an object whose lossy scale is `scale`.
    virtual ColliderGeometry ScaledShape(Vec3 scale) const = 0;

private:
    friend class PhysicsWorld;

    Vec3 center_;
    bool isTrigger_ = false;
    bool coarseContacts_ = false;
    // Set by the physics world while the collider takes part in the simulation.
    bool registered_ = false;
    uint64_t physicsId_ = 0;
    bullet::PhysicsObject* record_ = nullptr;
};

// A box; Size is the full edge lengths before scale (default 1 x 1 x 1).
class BoxCollider : public Collider {
public:
    Vec3 Size() const { return size_; }
    void SetSize(Vec3 size);

protected:
    ColliderGeometry ScaledShape(Vec3 scale) const override;

private:
    Vec3 size_ = Vec3::One();
};

// A sphere of Radius (default 0.5) before scale; the largest scale axis scales it.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    ColliderGeometry ScaledShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

// A shape standing along the object's y axis, given by its radius and its total height. The
// y scale scales the height, the larger of x and z scales the radius.
class UprightCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);

protected:
    UprightCollider(ColliderShape shape, float height) : shape_(shape), height_(height) {}
    ColliderGeometry ScaledShape(Vec3 scale) const override;

private:
    ColliderShape shape_;
    float radius_ = 0.5f;
    float height_;
};

// A capsule: Height includes both caps (default 2) and is never less than twice the radius
// (default 0.5).
class CapsuleCollider : public UprightCollider {
public:
    CapsuleCollider() : UprightCollider(ColliderShape::Capsule, 2.0f) {}
};

// A cylinder (default radius 0.5, height 1).
class CylinderCollider : public UprightCollider {
public:
    CylinderCollider() : UprightCollider(ColliderShape::Cylinder, 1.0f) {}
};

}  // namespace platform
