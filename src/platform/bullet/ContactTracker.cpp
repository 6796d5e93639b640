/*
 * Turns Bullet's manifolds after a step into a list of collider pairs that have just begun to
 * touch. Scan makes one entry for each pair in a manifold, Update joins entries with the same key
 * into pairs and compares these with the pairs remembered from the previous call, and AddPoints
 * fills in the contact points of the new ones. Entries point into the dispatcher's manifolds, so
 * they are used only within the update that scanned them. Call Update once after each step, as
 * each call replaces the remembered state.
 */
#include "platform/bullet/ContactTracker.h"

#include <algorithm>

#include "platform/bullet/BulletMath.h"
#include "platform/bullet/PhysicsObject.h"

namespace platform::bullet {
namespace {

// Relies on every body's user pointer holding its PhysicsObject; the cast cannot check it.
PhysicsObject* Owner(const btCollisionObject* object) {
    return static_cast<PhysicsObject*>(object->getUserPointer());
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher, std::vector<TouchStart>& started) {
    Scan(dispatcher);
    pairs_.clear();
    pairIndex_.Clear(entries_.size());
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const Entry& entry = entries_[i];
        const int p = pairIndex_.FindOrAdd(entry.key, static_cast<int>(pairs_.size()));
        // An answer equal to the list's size means the key was new. Entries with keys K, L, K get
        // pairs 0, 1, 0, and the third entry is chained behind the first.
        if (p == static_cast<int>(pairs_.size())) {
            pairs_.push_back({entry.key, i, i, entry.touching});
            continue;
        }
        Pair& pair = pairs_[p];
        entries_[pair.last].next = i;
        pair.last = i;
        pair.touching = pair.touching || entry.touching;
    }
    next_.Clear(pairs_.size());
    startedPairs_.clear();
    for (int p = 0; p < static_cast<int>(pairs_.size()); ++p) {
        const Pair& pair = pairs_[p];
        const bool wasTouching = touching_.Find(pair.key) >= 0;
        // A pair already in touch is carried over on any kept point, even one beyond
        // kTouchDistance, while a new pair needs a point within it. A pair without an entry this
        // step is forgotten.
        if (wasTouching || pair.touching) {
            next_.FindOrAdd(pair.key, p);
        }
        if (pair.touching && !wasTouching) {
            startedPairs_.push_back(p);
        }
    }
    // Each key occurs once here, so the resulting order does not depend on the order of Bullet's
    // manifolds.
    std::sort(startedPairs_.begin(), startedPairs_.end(),
              [this](int x, int y) { return pairs_[x].key < pairs_[y].key; });
    for (const int p : startedPairs_) {
        const Entry& e = entries_[pairs_[p].first];
        TouchStart start;
        start.objectA = e.objectA;
        start.a = e.a;
        start.objectB = e.objectB;
        start.b = e.b;
        // All the pair's entries share one point count, so a second manifold only fills the room
        // the first left.
        for (int i = pairs_[p].first; i >= 0; i = entries_[i].next) {
            AddPoints(entries_[i], start);
        }
        started.push_back(start);
    }
    std::swap(touching_, next_);
}

void ContactTracker::PairIndex::Clear(std::size_t count) {
    // At most half full, so that a search ends after a slot or two.
    std::size_t slots = 16;
    // The count stays a power of two, so that mask_ can wrap a slot number: 8 keys get 16 slots, 9
    // get 32. The free slots left over are also what ends a search for a missing key.
    while (slots < 2 * count) {
        slots *= 2;
    }
    keys_.resize(slots);
    // Only the values are reset; an old key left in a free slot is harmless because the value is
    // tested first.
    values_.assign(slots, -1);
    mask_ = slots - 1;
}

std::size_t ContactTracker::PairIndex::SlotOf(const Key& key) const {
    // The slot comes from the product's upper half, as its low bits would depend only on equally
    // low bits of the mixed ids.
    const uint64_t mixed = (key.first * 0x9E3779B97F4A7C15ull) ^ key.second;
    return static_cast<std::size_t>((mixed * 0xBF58476D1CE4E5B9ull) >> 32) & mask_;
}

int ContactTracker::PairIndex::Find(const Key& key) const {
    // On the first update touching_ has never been given slots, and there is nothing to probe.
    if (values_.empty()) {
        return -1;
    }
    for (std::size_t s = SlotOf(key);; s = (s + 1) & mask_) {
        if (values_[s] < 0 || keys_[s] == key) {
            return values_[s];
        }
    }
}

int ContactTracker::PairIndex::FindOrAdd(const Key& key, int value) {
    for (std::size_t s = SlotOf(key);; s = (s + 1) & mask_) {
        if (values_[s] < 0) {
            keys_[s] = key;
            values_[s] = value;
            return value;
        }
        if (keys_[s] == key) {
            return values_[s];
        }
    }
}

void ContactTracker::Scan(btDispatcher& dispatcher) {
    entries_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        PhysicsObject* owner0 = Owner(manifold->getBody0());
        PhysicsObject* owner1 = Owner(manifold->getBody1());
        const std::size_t first = entries_.size();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            const PhysicsObject::Member* m0 = owner0->MemberForChild(point.m_index0);
            const PhysicsObject::Member* m1 = owner1->MemberForChild(point.m_index1);
            if (!m0 || !m1 || !m0->collider || !m1->collider) {
                continue;
            }
            // Keyed low id first, so a pair is found whichever way round Bullet put it.
            const bool swap = m0->id > m1->id;
            // Ids 7 and 3 give the key {3, 7} with swap set, and the collider with id 3 becomes a.
            const Key key = swap ? Key{m1->id, m0->id} : Key{m0->id, m1->id};
            // A manifold almost always holds a single pair; look only at its own entries.
            Entry* entry = nullptr;
            for (std::size_t e = first; e < entries_.size(); ++e) {
                if (entries_[e].key == key) {
                    entry = &entries_[e];
                }
            }
            if (!entry) {
                Entry made;
                made.key = key;
                made.manifold = manifold;
                made.swapped = swap;
                made.objectA = swap ? owner1 : owner0;
                made.a = swap ? m1->collider : m0->collider;
                made.objectB = swap ? owner0 : owner1;
                made.b = swap ? m0->collider : m1->collider;
                entries_.push_back(made);
                entry = &entries_.back();
            }
            entry->touching = entry->touching || point.getDistance() <= kTouchDistance;
        }
    }
}

void ContactTracker::AddPoints(const Entry& entry, TouchStart& start) const {
    const btPersistentManifold& manifold = *entry.manifold;
    const PhysicsObject* owner0 = Owner(manifold.getBody0());
    const PhysicsObject* owner1 = Owner(manifold.getBody1());
    for (int p = 0; p < manifold.getNumContacts() && start.pointCount < Contact::kMaxPoints; ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        const PhysicsObject::Member* m0 = owner0->MemberForChild(point.m_index0);
        const PhysicsObject::Member* m1 = owner1->MemberForChild(point.m_index1);
        if (!m0 || !m1) {
            continue;
        }
        const Collider* a = entry.swapped ? m1->collider : m0->collider;
        const Collider* b = entry.swapped ? m0->collider : m1->collider;
        // A manifold between compounds can hold points of several pairs, and also points kept
        // while slightly apart; neither belongs in this start.
        if (a != start.a || b != start.b || point.getDistance() > kTouchDistance) {
            continue;
        }
        // Bullet's normal points from body1 towards body0.
        const Vec3 normal = FromBullet(point.m_normalWorldOnB);
        // The point is midway between the two surfaces. Unswapped, a is on body0 and the normal
        // already runs from b to a; swapped, a is on body1, so it is negated.
        start.points[start.pointCount++] = {
            FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
            entry.swapped ? -normal : normal};
    }
}

}  // namespace platform::bullet
