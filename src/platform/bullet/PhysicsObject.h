#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Collider.h"
#include "platform/Quat.h"
#include "platform/Vec3.h"

namespace platform {
class Rigidbody;
class SceneObject;
}  // namespace platform

namespace platform::bullet {

enum class Motion { Static, Kinematic, Dynamic };

// One collision object in the Bullet world, in one of three roles:
//  - Body: a Rigidbody with the solid colliders of its object and of descendants that have no
//    body of their own;
//  - Static: the solid colliders of one object that has no body above it;
//  - Sensor: one trigger collider, following a body or standing still.
// The collision object sits at its frame object's world pose (without scale); each collider is
// a child shape placed relative to that frame. Its user pointer leads back here.
class PhysicsObject {
public:
    enum class Role { Body, Static, Sensor };

    struct Member {
        // Null once the collider has left; the slot goes at the next Rebuild.
        Collider* collider = nullptr;
        uint64_t id = 0;
        // As last built.
        ColliderGeometry geometry;
        Vec3 position;
        Quat rotation;
    };

    static std::unique_ptr<PhysicsObject> ForBody(Rigidbody& body);
    static std::unique_ptr<PhysicsObject> ForStatic(SceneObject& object);
    static std::unique_ptr<PhysicsObject> ForSensor(Collider& trigger, uint64_t id,
                                                    PhysicsObject* followed);
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;
    ~PhysicsObject();

    Role GetRole() const { return role_; }
    bool IsTrigger() const { return role_ == Role::Sensor; }
    // The Rigidbody of a Body, else null.
    Rigidbody* Body() const { return body_; }
    // The body a Sensor follows, or null for one standing still.
    PhysicsObject* Followed() const { return followed_; }
    void SetFollowed(PhysicsObject* body) { followed_ = body; }
    // The Body this belongs to: itself, the body a sensor follows, or null.
    const PhysicsObject* OwningBody() const { return role_ == Role::Body ? this : followed_; }
    // The object whose world pose places this one.
    SceneObject& Frame() const { return frame_; }
    // Besides each collider's own object, events go to this one (a body's object), or null.
    SceneObject* EventOwner() const;
    // How it moves, as of the last Rebuild: a sensor as the body it follows.
    Motion GetMotion() const {
        if (role_ == Role::Body) {
            return motion_;
        }
        return role_ == Role::Sensor && followed_ ? followed_->GetMotion() : Motion::Static;
    }
    // A kinematic body that meets static colliders too, as of the last Rebuild.
    bool MeetsStatic() const { return meetsStatic_; }
    bool HasShape() const { return builtShapes_ > 0; }

    void AddMember(Collider& collider, uint64_t id);
    void RemoveMember(const Collider& collider);
    bool HasMembers() const;
    // The member behind a child shape index reported by Bullet (-1 for a lone shape), or null.
    const Member* MemberForChild(int childIndex) const {
        if (!compoundBuilt_) {
            return builtShapes_ > 0 ? &members_.front() : nullptr;
        }
        if (childIndex < 0 || childIndex >= builtShapes_) {
            return nullptr;
        }
        return &members_[static_cast<std::size_t>(childIndex)];
    }
    // True when the collider's size, scale or placement under the frame differs from the built
    // shape.
    bool IsOutdated(const Collider& collider) const;

    // Rebuilds the shapes from the members and, for a body, its mass, flags, gravity, factors,
    // damping and continuous detection from the Rigidbody. Only while out of the world.
    void Rebuild(const btVector3& gravity);
    void AddTo(btDiscreteDynamicsWorld& world);
    void RemoveFrom(btDiscreteDynamicsWorld& world);
    bool InWorld() const { return inWorld_; }
    // Puts the collision object at its frame's pose. A teleport also resets the pose Bullet
    // measures kinematic motion from, and wakes the object.
    void MoveToFrame(bool teleport);

    btCollisionObject& Object() { return *object_; }
    const btCollisionObject& Object() const { return *object_; }
    // The rigid body of a Body, else null.
    btRigidBody* Rigid() { return body_ ? static_cast<btRigidBody*>(object_.get()) : nullptr; }

    // Set when shapes or settings must be rebuilt before the next step.
    bool dirty = true;

private:
    PhysicsObject(Role role, SceneObject& frame, Rigidbody* body);

    void BuildShapes();
    void ApplyBodySettings(const btVector3& gravity);
    void ApplyCollisionFlags();

    Role role_;
    SceneObject& frame_;
    Rigidbody* body_;
    PhysicsObject* followed_ = nullptr;
    Motion motion_ = Motion::Static;
    bool meetsStatic_ = false;
    std::vector<Member> members_;
    std::unique_ptr<btCollisionObject> object_;
    btEmptyShape emptyShape_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    int builtShapes_ = 0;
    bool compoundBuilt_ = false;
    // Where the one shape of a still object or a sensor sits on its frame (see BuildShapes);
    // identity for a body's.
    btTransform placement_ = btTransform::getIdentity();
    bool inWorld_ = false;
};

}  // namespace platform::bullet
