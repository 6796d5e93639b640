#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Contact.h"

namespace platform {
class Collider;
}  // namespace platform

namespace platform::bullet {

class PhysicsObject;

// Two colliders that began touching in the last step.
struct TouchStart {
    PhysicsObject* objectA = nullptr;
    Collider* a = nullptr;
    PhysicsObject* objectB = nullptr;
    Collider* b = nullptr;
    // Normals point from b towards a.
    ContactPoint points[Contact::kMaxPoints];
    int pointCount = 0;
};

// Remembers which collider pairs touch, step to step, from Bullet's contact manifolds.
class ContactTracker {
public:
    // A contact point this close counts as touching (units; negative distances overlap). A pair
    // stays in touch for as long as Bullet keeps any point for it, so a resting body that
    // jitters by a hair does not start touching again.
    static constexpr btScalar kTouchDistance = 0.001f;

    // After a step: every pair that touches now and did not after the previous step, ordered
    // by the colliders' ids.
    void Update(btDispatcher& dispatcher, std::vector<TouchStart>& started);

private:
    using Key = std::pair<uint64_t, uint64_t>;
    // The points of one manifold that belong to one collider pair.
    struct Entry {
        Key key;
        // Position in the scan, to order entries of the same pair.
        int order = 0;
        const btPersistentManifold* manifold = nullptr;
        PhysicsObject* objectA = nullptr;
        Collider* a = nullptr;
        PhysicsObject* objectB = nullptr;
        Collider* b = nullptr;
        // True when the manifold's body0 holds collider b.
        bool swapped = false;
        bool touching = false;
    };

    void Scan(btDispatcher& dispatcher);
    void AddPoints(const Entry& entry, TouchStart& start) const;

    std::vector<Key> touching_;
    std::vector<Key> next_;
    std::vector<Entry> entries_;
};

}  // namespace platform::bullet
