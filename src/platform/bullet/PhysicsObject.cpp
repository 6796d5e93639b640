#include "platform/bullet/PhysicsObject.h"

#include <algorithm>

#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/bullet/BulletMath.h"
#include "platform/bullet/ShapeFactory.h"

namespace platform::bullet {
namespace {

// Tiny shapes have tiny inertia, and the solver spins them without bound; this keeps their
// radius of gyration at a centimetre or more (square units).
constexpr btScalar kMinInertiaPerMass = 1e-4f;

// A fast body is swept as a sphere a little smaller than its thinnest half.
constexpr btScalar kSweptSphereFraction = 0.9f;

// Where a collider sits relative to the frame object, built from the local poses between them
// so that moving the frame (or anything above it) never changes the result.
void PlacementUnder(const Collider& collider, const SceneObject& frame, Vec3& position,
                    Quat& rotation) {
    Vec3 p = collider.Center();
    Quat r = Quat::Identity();
    for (const Transform* t = &collider.GetTransform(); t && &t->Object() != &frame;
         t = t->Parent()) {
        p = t->LocalPosition() + t->LocalRotation() * Scale(t->LocalScale(), p);
        r = t->LocalRotation() * r;
    }
    // The collision object carries the frame's pose but not its scale.
    position = Scale(frame.GetTransform().LossyScale(), p);
    rotation = r;
}

bool SameGeometry(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && a.center == b.center && a.halfExtents == b.halfExtents;
}

}  // namespace

PhysicsObject::PhysicsObject(Role role, SceneObject& frame, Rigidbody* body)
    : role_(role), frame_(frame), body_(body) {
    if (body_) {
        btRigidBody::btRigidBodyConstructionInfo info(body_->Mass(), nullptr, &emptyShape_);
        object_ = std::make_unique<btRigidBody>(info);
    } else {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(&emptyShape_);
    }
    object_->setUserPointer(this);
}

PhysicsObject::~PhysicsObject() = default;

std::unique_ptr<PhysicsObject> PhysicsObject::ForBody(Rigidbody& body) {
    return std::unique_ptr<PhysicsObject>(new PhysicsObject(Role::Body, body.Object(), &body));
}

std::unique_ptr<PhysicsObject> PhysicsObject::ForStatic(SceneObject& object) {
    return std::unique_ptr<PhysicsObject>(new PhysicsObject(Role::Static, object, nullptr));
}

std::unique_ptr<PhysicsObject> PhysicsObject::ForSensor(Collider& trigger, uint64_t id,
                                                        PhysicsObject* followed) {
    std::unique_ptr<PhysicsObject> sensor(
        new PhysicsObject(Role::Sensor, trigger.Object(), nullptr));
    sensor->followed_ = followed;
    sensor->AddMember(trigger, id);
    return sensor;
}

SceneObject* PhysicsObject::EventOwner() const {
    const PhysicsObject* body = OwningBody();
    return body ? &body->Frame() : nullptr;
}

void PhysicsObject::AddMember(Collider& collider, uint64_t id) {
    members_.push_back({&collider, id, {}, {}, {}});
}

void PhysicsObject::RemoveMember(const Collider& collider) {
    for (Member& m : members_) {
        if (m.collider == &collider) {
            m.collider = nullptr;
        }
    }
}

bool PhysicsObject::HasMembers() const {
    return std::any_of(members_.begin(), members_.end(),
                       [](const Member& m) { return m.collider != nullptr; });
}

bool PhysicsObject::IsOutdated(const Collider& collider) const {
    for (const Member& m : members_) {
        if (m.collider != &collider) {
            continue;
        }
        Vec3 position;
        Quat rotation;
        PlacementUnder(collider, frame_, position, rotation);
        return !SameGeometry(m.geometry, collider.Geometry()) || !(m.position == position) ||
               !(m.rotation == rotation);
    }
    return true;
}

void PhysicsObject::Rebuild(const btVector3& gravity) {
    BuildShapes();
    if (body_) {
        ApplyBodySettings(gravity);
    } else {
        ApplyCollisionFlags();
    }
    dirty = false;
}

void PhysicsObject::BuildShapes() {
    members_.erase(std::remove_if(members_.begin(), members_.end(),
                                  [](const Member& m) { return m.collider == nullptr; }),
                   members_.end());
    object_->setCollisionShape(&emptyShape_);
    compound_.reset();
    shapes_.clear();
    builtShapes_ = 0;
    compoundBuilt_ = false;
    placement_.setIdentity();
    for (Member& m : members_) {
        m.geometry = m.collider->Geometry();
        PlacementUnder(*m.collider, frame_, m.position, m.rotation);
        shapes_.push_back(BuildShape(m.geometry));
    }
    if (members_.empty()) {
        return;
    }
    builtShapes_ = static_cast<int>(members_.size());
    const Member& only = members_.front();
    const bool centred = only.position == Vec3::Zero() && only.rotation == Quat::Identity();
    // The one shape of a still object or a sensor, off its frame's origin, is that shape placed
    // there (MoveToFrame): a compound of one part would cost a wrapper and a bounds test in
    // every pair it takes part in. A body's shape off its centre needs the compound, which
    // keeps the body turning about its frame.
    if (members_.size() == 1 && (centred || !body_)) {
        placement_ = ToBullet(only.position, only.rotation);
        object_->setCollisionShape(shapes_.front().get());
        return;
    }
    compound_ = std::make_unique<btCompoundShape>();
    for (std::size_t i = 0; i < members_.size(); ++i) {
        compound_->addChildShape(ToBullet(members_[i].position, members_[i].rotation),
                                 shapes_[i].get());
    }
    object_->setCollisionShape(compound_.get());
    compoundBuilt_ = true;
}

void PhysicsObject::ApplyBodySettings(const btVector3& gravity) {
    const Rigidbody& rb = *body_;
    btRigidBody& b = *Rigid();
    const btVector3 zero(0.0f, 0.0f, 0.0f);
    meetsStatic_ = rb.IsKinematic() && rb.ReportsStaticContacts();
    if (rb.IsKinematic()) {
        motion_ = Motion::Kinematic;
        b.setMassProps(0.0f, zero);
        // Zero mass marks a body static; kinematic bodies must stay out of that set so Bullet
        // reads their motion every step.
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        motion_ = Motion::Dynamic;
        const btScalar mass = rb.Mass();
        btVector3 inertia = zero;
        if (HasShape()) {
            b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        const btScalar least = mass * kMinInertiaPerMass;
        inertia.setMax(btVector3(least, least, least));
        b.setCollisionFlags(b.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                      btCollisionObject::CF_KINEMATIC_OBJECT));
        b.setMassProps(mass, inertia);
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0.0f);
    }
    b.updateInertiaTensor();

    int flags = b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!rb.UsesGravity()) {
        flags |= BT_DISABLE_WORLD_GRAVITY;
    }
    b.setFlags(flags);
    b.setGravity(rb.UsesGravity() ? gravity : zero);

    const bool vertical = rb.Constraints() == RigidbodyConstraints::OnlyVerticalMotion;
    b.setLinearFactor(vertical ? btVector3(0.0f, 1.0f, 0.0f) : btVector3(1.0f, 1.0f, 1.0f));
    b.setAngularFactor(vertical ? 0.0f : 1.0f);
    b.setDamping(0.0f, rb.AngularDrag());

    btScalar sweep = 0.0f;
    if (rb.Detection() == CollisionDetection::Continuous && HasShape()) {
        btVector3 low;
        btVector3 high;
        b.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        sweep = std::min({half.x(), half.y(), half.z()});
    }
    b.setCcdMotionThreshold(sweep);
    b.setCcdSweptSphereRadius(sweep * kSweptSphereFraction);
}

void PhysicsObject::ApplyCollisionFlags() {
    int flags =
        followed_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (IsTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object_->setCollisionFlags(flags);
    // Still objects sleep, so Bullet skips them against sleeping bodies; a sensor riding on a
    // body must stay awake to see what it passes through.
    object_->forceActivationState(followed_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsObject::AddTo(btDiscreteDynamicsWorld& world) {
    MoveToFrame(true);
    if (btRigidBody* rigid = Rigid()) {
        world.addRigidBody(rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    } else {
        world.addCollisionObject(object_.get(), btBroadphaseProxy::AllFilter,
                                 btBroadphaseProxy::AllFilter);
    }
    inWorld_ = true;
}

void PhysicsObject::RemoveFrom(btDiscreteDynamicsWorld& world) {
    if (btRigidBody* rigid = Rigid()) {
        world.removeRigidBody(rigid);
    } else {
        world.removeCollisionObject(object_.get());
    }
    inWorld_ = false;
}

void PhysicsObject::MoveToFrame(bool teleport) {
    const Transform& t = frame_.GetTransform();
    const btTransform pose = ToBullet(t.Position(), t.Rotation()) * placement_;
    object_->setWorldTransform(pose);
    if (teleport) {
        object_->setInterpolationWorldTransform(pose);
        object_->activate();
    }
}

}  // namespace platform::bullet
