#include "platform/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Contact.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/bullet/BulletMath.h"
#include "platform/bullet/ContactTracker.h"
#include "platform/bullet/NearestRayHit.h"
#include "platform/bullet/PairDispatcher.h"
#include "platform/bullet/PairFilter.h"
#include "platform/bullet/PathContacts.h"
#include "platform/bullet/PhysicsObject.h"

namespace platform {

using bullet::FromBullet;
using bullet::Motion;
using bullet::PhysicsObject;
using bullet::ToBullet;
using Role = PhysicsObject::Role;

namespace {

// Rays longer than this are cut to it, so an infinite distance stays arithmetic (units).
constexpr float kMaxRayLength = 1.0e4f;

bool IsFinite(const btTransform& t) {
    const btVector3& p = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()) &&
           std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
           std::isfinite(q.w());
}

// Bullet keeps the contacts it predicts for a swept body until the start of the next step,
// outside any pair of bodies, so taking a body out of the world leaves them pointing at it.
// They are let go as soon as the step's contacts have been read, before a callback or the
// code between steps can remove anything.
//
// Fast bodies are swept past trigger volumes (see WantsSweep): a hundred slices thrown over the
// multiplier zones would otherwise each measure their path through every zone, every step, for
// hits Bullet then throws away.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                 btConstraintSolver* solver, btCollisionConfiguration* configuration,
                 bullet::PairFilter& filter)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), filter_(filter) {}
    void ReleasePredictedContacts() { releasePredictiveContacts(); }

protected:
    // Bullet sweeps fast bodies before it finds the step's pairs; ours are swept once it has,
    // when every body's bounds cover its path (see PathContacts).
    void createPredictiveContacts(btScalar timeStep) override {
        releasePredictiveContacts();
        sweepSeconds_ = timeStep;
    }
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        if (sweepSeconds_ > 0.0f) {
            filter_.SetSweeping(sweepSeconds_);
            paths_.Create(*this, m_nonStaticRigidBodies, m_predictiveManifolds);
            filter_.SetSweeping(0.0f);
        }
        sweepSeconds_ = 0.0f;
    }
    void integrateTransforms(btScalar timeStep) override {
        getDispatchInfo().m_useContinuous = false;
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        getDispatchInfo().m_useContinuous = true;
    }

private:
    bullet::PairFilter& filter_;
    bullet::PathContacts paths_;
    btScalar sweepSeconds_ = 0.0f;
};

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) {
        ++depth;
    }
    return depth;
}

}  // namespace

struct PhysicsWorld::PendingEvent {
    ObjectHandle receiver;
    ObjectHandle other;
    bool trigger = false;
    Contact contact;
};

struct PhysicsWorld::Impl {
    Impl() {
        world.setGravity(btVector3(0.0f, kGravity, 0.0f));
        // Still objects are refreshed by hand when code moves them.
        world.setForceUpdateAllAabbs(false);
        // The step's new pairs are found once, between the moving bodies' tree and itself and
        // the still one, after every body's bounds are updated: by default each moving body
        // searches both trees as its bounds change, and in a heap of thrown slices every pair
        // was found twice over, a tenth of the launch's work.
        broadphase.m_deferedcollide = true;
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        for (auto& record : records) {
            if (record->InWorld()) {
                record->RemoveFrom(world);
            }
        }
    }

    void Sync();
    void CheckMovedColliders();
    void ResolveMembership();
    void RebuildRecords();
    void PlaceRecords();
    void ClearMoveFlags();
    void ApplyForces();
    void WriteBack();
    void CollectEvents();
    StepCounts Count() const;
    void RecordStepPoses(bool after);

    PhysicsObject* BodyAbove(const Collider& collider) const;
    bool IsPlacedRight(const Collider& collider) const;
    PhysicsObject& StaticRecordFor(SceneObject& object);
    void Detach(Collider& collider);
    void Destroy(PhysicsObject& record);
    void WakeTouching(const PhysicsObject& record);
    void AddEvent(SceneObject& receiver, SceneObject& other, bool trigger, const Contact& contact);

    // Declared before the world that points to it, so it outlives the world.
    bullet::PairFilter pairFilter;
    btDefaultCollisionConfiguration configuration;
    bullet::PairDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &configuration, pairFilter};
    bullet::ContactTracker contacts;

    // Registration order, which is also the order shapes are built in, so a scene built the
    // same way simulates the same way.
    std::vector<Collider*> colliders;
    std::vector<std::unique_ptr<PhysicsObject>> records;
    uint64_t nextColliderId = 1;
    bool membershipDirty = false;
    bool recordsDirty = false;

    // Parents' poses are written before their children's, which are relative to them.
    struct WriteTurn {
        int depth;
        int order;
        PhysicsObject* record;
    };
    std::vector<WriteTurn> writeOrder;
    std::vector<bullet::TouchStart> started;
    std::vector<PendingEvent> events;
    // The list the last step's events were delivered from, emptied, for its room.
    std::vector<PendingEvent> spareEvents;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.0f)) {
        return;
    }
    Impl& s = *impl_;
    s.Sync();
    s.ApplyForces();
    s.RecordStepPoses(false);
    // Exactly one substep of exactly `seconds`: no interpolation, no dropped forces.
    s.world.stepSimulation(seconds, 0, seconds);
    s.WriteBack();
    s.RecordStepPoses(true);
    s.CollectEvents();
    s.world.ReleasePredictedContacts();
    // A callback may register, remove or raise events of its own: the step's events are
    // delivered from a list of their own. The two lists trade places and keep their room, so
    // steps with events allocate nothing once warmed up.
    std::vector<PendingEvent> delivering = std::move(s.spareEvents);
    delivering.clear();
    delivering.swap(s.events);
    for (const PendingEvent& event : delivering) {
        Deliver(event);
    }
    delivering.clear();
    s.spareEvents = std::move(delivering);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool hitTriggers) {
    const Vec3 unit = direction.Normalized();
    const float length = std::min(maxDistance, kMaxRayLength);
    if (unit == Vec3::Zero() || !(length > 0.0f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
        return false;
    }
    Impl& s = *impl_;
    s.Sync();
    const Vec3 end = origin + unit * length;
    bullet::NearestRayHit nearest(origin, layerMask, hitTriggers);
    s.world.rayTest(ToBullet(origin), ToBullet(end), nearest);
    if (!nearest.hasHit()) {
        return false;
    }
    Collider* collider = nearest.HitCollider();
    hit.distance = nearest.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = nearest.HitNormal();
    hit.collider = collider;
    hit.object = collider->Object().Handle();
    return true;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered_) {
        return;
    }
    collider.registered_ = true;
    collider.physicsId_ = impl_->nextColliderId++;
    collider.record_ = nullptr;
    impl_->colliders.push_back(&collider);
    impl_->membershipDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered_) {
        return;
    }
    collider.registered_ = false;
    auto& list = impl_->colliders;
    list.erase(std::find(list.begin(), list.end(), &collider));
    impl_->Detach(collider);
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    impl_->membershipDirty = true;
    if (collider.record_) {
        collider.record_->dirty = true;
        impl_->recordsDirty = true;
    }
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.record_) {
        return;
    }
    auto record = PhysicsObject::ForBody(body);
    body.record_ = record.get();
    body.velocityChanged_ = true;
    impl_->records.push_back(std::move(record));
    impl_->membershipDirty = true;
    impl_->recordsDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    PhysicsObject* record = body.record_;
    if (!record) {
        return;
    }
    body.record_ = nullptr;
    body.hasStepPoses_ = false;
    body.GetTransform().ClearDrawnPose();
    for (Collider* c : impl_->colliders) {
        if (c->record_ == record) {
            // Found a new home at the next step: an ancestor's body, or static.
            record->RemoveMember(*c);
            c->record_ = nullptr;
        }
    }
    for (auto& other : impl_->records) {
        if (other->Followed() == record) {
            other->SetFollowed(nullptr);
            other->dirty = true;
        }
    }
    impl_->membershipDirty = true;
    impl_->recordsDirty = true;
    impl_->Destroy(*record);
}

void PhysicsWorld::MarkChanged(Rigidbody& body) {
    body.record_->dirty = true;
    impl_->recordsDirty = true;
}

void PhysicsWorld::Deliver(const PendingEvent& event) {
    for (std::size_t i = 0;; ++i) {
        SceneObject* receiver = event.receiver.Get();
        SceneObject* other = event.other.Get();
        if (!receiver || !other || !receiver->ActiveInHierarchy() ||
            i >= receiver->ComponentCount()) {
            return;
        }
        Component& component = receiver->ComponentAt(i);
        if (!component.Enabled()) {
            continue;
        }
        if (event.trigger) {
            component.OnTriggerEnter(*other);
        } else {
            component.OnContact(event.contact);
        }
    }
}

// Structure first (which collision object each collider belongs to, then their shapes), then
// poses: what code did to transforms since the last step reaches Bullet here.
void PhysicsWorld::Impl::Sync() {
    CheckMovedColliders();
    if (membershipDirty) {
        ResolveMembership();
    }
    if (recordsDirty) {
        RebuildRecords();
    }
    PlaceRecords();
    ClearMoveFlags();
}

// A collider moved by code may have been re-parented, re-scaled or shifted under its body.
void PhysicsWorld::Impl::CheckMovedColliders() {
    for (Collider* c : colliders) {
        if (!c->GetTransform().MovedByCode()) {
            continue;
        }
        if (!IsPlacedRight(*c)) {
            membershipDirty = true;
        } else if (c->record_->IsOutdated(*c)) {
            c->record_->dirty = true;
            recordsDirty = true;
        }
    }
}

PhysicsObject* PhysicsWorld::Impl::BodyAbove(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        const Rigidbody* body = t->Object().GetComponent<Rigidbody>();
        if (body && body->record_) {
            return body->record_;
        }
    }
    return nullptr;
}

bool PhysicsWorld::Impl::IsPlacedRight(const Collider& c) const {
    const PhysicsObject* record = c.record_;
    if (!record) {
        return false;
    }
    PhysicsObject* body = BodyAbove(c);
    if (c.IsTrigger()) {
        return record->GetRole() == Role::Sensor && record->Followed() == body;
    }
    if (body) {
        return record == body;
    }
    return record->GetRole() == Role::Static && &record->Frame() == &c.Object();
}

PhysicsObject& PhysicsWorld::Impl::StaticRecordFor(SceneObject& object) {
    for (auto& record : records) {
        if (record->GetRole() == Role::Static && &record->Frame() == &object) {
            return *record;
        }
    }
    records.push_back(PhysicsObject::ForStatic(object));
    return *records.back();
}

void PhysicsWorld::Impl::ResolveMembership() {
    for (Collider* c : colliders) {
        if (IsPlacedRight(*c)) {
            continue;
        }
        PhysicsObject* body = BodyAbove(*c);
        if (c->IsTrigger() && c->record_ && c->record_->GetRole() == Role::Sensor) {
            c->record_->SetFollowed(body);
            c->record_->dirty = true;
            continue;
        }
        Detach(*c);
        if (c->IsTrigger()) {
            records.push_back(PhysicsObject::ForSensor(*c, c->physicsId_, body));
            c->record_ = records.back().get();
        } else {
            PhysicsObject& target = body ? *body : StaticRecordFor(c->Object());
            target.AddMember(*c, c->physicsId_);
            target.dirty = true;
            c->record_ = &target;
        }
    }
    membershipDirty = false;
    recordsDirty = true;
}

void PhysicsWorld::Impl::RebuildRecords() {
    // A sensor's pairs depend on how the body it follows moves.
    for (auto& record : records) {
        if (record->Followed() && record->Followed()->dirty) {
            record->dirty = true;
        }
    }
    const btVector3 gravity = world.getGravity();
    for (auto& record : records) {
        if (!record->dirty) {
            continue;
        }
        if (record->InWorld()) {
            WakeTouching(*record);
            record->RemoveFrom(world);
        }
        record->Rebuild(gravity);
        record->AddTo(world);
    }
    recordsDirty = false;
}

void PhysicsWorld::Impl::PlaceRecords() {
    for (auto& record : records) {
        const bool moved = record->Frame().GetTransform().MovedByCode();
        switch (record->GetRole()) {
            case Role::Body: {
                Rigidbody& rb = *record->Body();
                btRigidBody& b = *record->Rigid();
                if (rb.IsKinematic()) {
                    // Bullet turns the step's change of pose into the velocity it pushes with.
                    if (moved) {
                        record->MoveToFrame(false);
                        world.updateSingleAabb(&b);
                    }
                } else {
                    if (moved) {
                        record->MoveToFrame(true);
                        world.updateSingleAabb(&b);
                    }
                    if (rb.velocityChanged_) {
                        b.setLinearVelocity(ToBullet(rb.velocity_) * b.getLinearFactor());
                        b.setAngularVelocity(ToBullet(rb.angularVelocity_) * b.getAngularFactor());
                        b.activate();
                    }
                }
                rb.velocityChanged_ = false;
                break;
            }
            case Role::Static:
            case Role::Sensor:
                if (moved || record->Followed()) {
                    if (!record->Followed()) {
                        WakeTouching(*record);
                    }
                    record->MoveToFrame(true);
                    world.updateSingleAabb(&record->Object());
                }
                break;
        }
    }
}

void PhysicsWorld::Impl::ClearMoveFlags() {
    for (Collider* c : colliders) {
        c->GetTransform().ClearMovedByCode();
    }
    for (auto& record : records) {
        if (record->GetRole() == Role::Body) {
            record->Frame().GetTransform().ClearMovedByCode();
        }
    }
}

void PhysicsWorld::Impl::ApplyForces() {
    for (auto& record : records) {
        Rigidbody* rb = record->Body();
        if (!rb || rb->pendingForce_ == Vec3::Zero()) {
            continue;
        }
        const Vec3 force = std::exchange(rb->pendingForce_, Vec3::Zero());
        if (record->GetMotion() == Motion::Dynamic) {
            record->Rigid()->applyCentralForce(ToBullet(force));
            record->Rigid()->activate();
        }
    }
}

// Parents before children: a parent's new pose moves its children's transforms, and each
// child then writes its own simulated pose on top.
void PhysicsWorld::Impl::WriteBack() {
    writeOrder.clear();
    for (auto& record : records) {
        if (record->GetRole() == Role::Body && record->GetMotion() == Motion::Dynamic) {
            writeOrder.push_back({Depth(record->Frame().GetTransform()),
                                  static_cast<int>(writeOrder.size()), record.get()});
        }
    }
    // Registration order among equals, as a stable sort would keep it; a stable sort would
    // also take a buffer from the heap every step.
    std::sort(writeOrder.begin(), writeOrder.end(), [](const WriteTurn& a, const WriteTurn& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (const WriteTurn& turn : writeOrder) {
        PhysicsObject* record = turn.record;
        btRigidBody& b = *record->Rigid();
        Transform& t = record->Frame().GetTransform();
        Rigidbody& rb = *record->Body();
        if (!b.isActive() && !t.MovedByCode()) {
            // Asleep where it lies; Bullet stopped it as it fell asleep.
            rb.velocity_ = FromBullet(b.getLinearVelocity());
            rb.angularVelocity_ = FromBullet(b.getAngularVelocity());
            continue;
        }
        if (!IsFinite(b.getWorldTransform())) {
            // Something fed the body an impossible value; stop it where its transform says.
            b.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            b.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            record->MoveToFrame(true);
        } else {
            const btTransform& pose = b.getWorldTransform();
            t.SetWorldPoseFromPhysics(FromBullet(pose.getOrigin()),
                                      FromBullet(pose.getRotation()).Normalized());
        }
        rb.velocity_ = FromBullet(b.getLinearVelocity());
        rb.angularVelocity_ = FromBullet(b.getAngularVelocity());
        t.ClearMovedByCode();
    }
}

void PhysicsWorld::Impl::RecordStepPoses(bool after) {
    for (auto& record : records) {
        Rigidbody* rb = record->Body();
        if (!rb || record->GetMotion() != Motion::Dynamic) {
            continue;
        }
        const Transform& t = record->Frame().GetTransform();
        if (after) {
            rb->stepToPosition_ = t.LocalPosition();
            rb->stepToRotation_ = t.LocalRotation();
            rb->hasStepPoses_ = true;
        } else {
            rb->stepFromPosition_ = t.LocalPosition();
            rb->stepFromRotation_ = t.LocalRotation();
        }
    }
}

void PhysicsWorld::SetDrawnPoses(float stepFraction) {
    const float f = std::clamp(stepFraction, 0.0f, 1.0f);
    for (auto& record : impl_->records) {
        Rigidbody* rb = record->Body();
        if (!rb) {
            continue;
        }
        Transform& t = record->Frame().GetTransform();
        const bool stepped = rb->hasStepPoses_ && record->GetMotion() == Motion::Dynamic &&
                             t.LocalPosition() == rb->stepToPosition_ &&
                             t.LocalRotation() == rb->stepToRotation_;
        if (stepped) {
            t.SetDrawnLocalPose(Lerp(rb->stepFromPosition_, rb->stepToPosition_, f),
                                Nlerp(rb->stepFromRotation_, rb->stepToRotation_, f));
        } else {
            t.ClearDrawnPose();
        }
    }
}

PhysicsWorld::StepCounts PhysicsWorld::LastStepCounts() const {
    return impl_->Count();
}

PhysicsWorld::StepCounts PhysicsWorld::Impl::Count() const {
    StepCounts counts;
    for (const auto& record : records) {
        if (record->GetRole() == Role::Body && record->GetMotion() == Motion::Dynamic) {
            ++counts.dynamicBodies;
        }
    }
    counts.pairTests = broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) {
            ++counts.touchingPairs;
        }
    }
    return counts;
}

void PhysicsWorld::Impl::CollectEvents() {
    started.clear();
    contacts.Update(dispatcher, started);
    events.clear();
    for (const bullet::TouchStart& touch : started) {
        const bool trigger = touch.objectA->IsTrigger() || touch.objectB->IsTrigger();
        SceneObject& a = touch.a->Object();
        SceneObject& b = touch.b->Object();
        Contact toA;
        toA.other = b.Handle();
        Contact toB;
        toB.other = a.Handle();
        toA.pointCount = toB.pointCount = touch.pointCount;
        for (int i = 0; i < touch.pointCount; ++i) {
            toA.points[i] = touch.points[i];
            toB.points[i] = {touch.points[i].point, -touch.points[i].normal};
        }
        AddEvent(a, b, trigger, toA);
        if (SceneObject* owner = touch.objectA->EventOwner(); owner && owner != &a) {
            AddEvent(*owner, b, trigger, toA);
        }
        AddEvent(b, a, trigger, toB);
        if (SceneObject* owner = touch.objectB->EventOwner(); owner && owner != &b) {
            AddEvent(*owner, a, trigger, toB);
        }
    }
}

// One event per receiver, other object and kind in a step, however many of their colliders
// began touching.
void PhysicsWorld::Impl::AddEvent(SceneObject& receiver, SceneObject& other, bool trigger,
                                  const Contact& contact) {
    const ObjectHandle r = receiver.Handle();
    const ObjectHandle o = other.Handle();
    for (const PendingEvent& e : events) {
        if (e.receiver == r && e.other == o && e.trigger == trigger) {
            return;
        }
    }
    events.push_back({r, o, trigger, contact});
}

void PhysicsWorld::Impl::Detach(Collider& collider) {
    PhysicsObject* record = std::exchange(collider.record_, nullptr);
    if (!record) {
        return;
    }
    record->RemoveMember(collider);
    if (record->GetRole() != Role::Body && !record->HasMembers()) {
        Destroy(*record);
    } else {
        record->dirty = true;
        recordsDirty = true;
    }
}

void PhysicsWorld::Impl::Destroy(PhysicsObject& record) {
    if (record.InWorld()) {
        WakeTouching(record);
        record.RemoveFrom(world);
    }
    records.erase(std::find_if(records.begin(), records.end(),
                               [&record](const auto& r) { return r.get() == &record; }));
}

// Bodies resting on something that changes or goes must notice, even asleep.
void PhysicsWorld::Impl::WakeTouching(const PhysicsObject& record) {
    const btCollisionObject* object = &record.Object();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == object   ? m->getBody1()
                                         : m->getBody1() == object ? m->getBody0()
                                                                   : nullptr;
        if (other) {
            const_cast<btCollisionObject*>(other)->activate();
        }
    }
}

}  // namespace platform
