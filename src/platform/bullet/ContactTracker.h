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
        const btPersistentManifold* manifold = nullptr;
        PhysicsObject* objectA = nullptr;
        Collider* a = nullptr;
        PhysicsObject* objectB = nullptr;
        Collider* b = nullptr;
        // The pair's next entry in the scan (a pair whose contacts Bullet keeps in two
        // manifolds), or -1.
        int next = -1;
        // True when the manifold's body0 holds collider b.
        bool swapped = false;
        bool touching = false;
    };
    // One collider pair of the step: its first and last entries, and whether any touches.
    struct Pair {
        Key key;
        int first = 0;
        int last = 0;
        bool touching = false;
    };
    // Collider pairs to small numbers, by open addressing: a step with hundreds of pairs looks
    // each up in a few instructions, where sorting them all was a tenth of the step's own work
    // in a heap of slices. Emptied for every step, it keeps its room.
    class PairIndex {
    public:
        // Room for `count` keys.
        void Clear(std::size_t count);
        // The number stored for `key`, or -1.
        int Find(const Key& key) const;
        // The number stored for `key`, after storing `value` for it if it had none.
        int FindOrAdd(const Key& key, int value);

    private:
        std::size_t SlotOf(const Key& key) const;

        std::vector<Key> keys_;
        // -1 marks a free slot.
        std::vector<int> values_;
        std::size_t mask_ = 0;
    };

    void Scan(btDispatcher& dispatcher);
    void AddPoints(const Entry& entry, TouchStart& start) const;

    // The pairs in touch after the previous step, and those after this one; they trade
    // places at the end of each update.
    PairIndex touching_;
    PairIndex next_;
    std::vector<Entry> entries_;
    std::vector<Pair> pairs_;
    PairIndex pairIndex_;
    std::vector<int> startedPairs_;
};

}  // namespace platform::bullet
