#include "platform/bullet/ContactTracker.h"

#include <algorithm>

#include "platform/bullet/BulletMath.h"
#include "platform/bullet/PhysicsObject.h"

namespace platform::bullet {
namespace {

PhysicsObject* Owner(const btCollisionObject* object) {
    return static_cast<PhysicsObject*>(object->getUserPointer());
}

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher, std::vector<TouchStart>& started) {
    Scan(dispatcher);
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    next_.clear();
    for (std::size_t begin = 0; begin < entries_.size();) {
        std::size_t end = begin;
        bool touching = false;
        for (; end < entries_.size() && entries_[end].key == entries_[begin].key; ++end) {
            touching = touching || entries_[end].touching;
        }
        const Key key = entries_[begin].key;
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), key);
        if (wasTouching || touching) {
            next_.push_back(key);
        }
        if (touching && !wasTouching) {
            const Entry& e = entries_[begin];
            TouchStart start;
            start.objectA = e.objectA;
            start.a = e.a;
            start.objectB = e.objectB;
            start.b = e.b;
            for (std::size_t i = begin; i < end; ++i) {
                AddPoints(entries_[i], start);
            }
            started.push_back(start);
        }
        begin = end;
    }
    touching_.swap(next_);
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
                made.order = static_cast<int>(entries_.size());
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
        if (a != start.a || b != start.b || point.getDistance() > kTouchDistance) {
            continue;
        }
        // Bullet's normal points from body1 towards body0.
        const Vec3 normal = FromBullet(point.m_normalWorldOnB);
        start.points[start.pointCount++] = {
            FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
            entry.swapped ? -normal : normal};
    }
}

}  // namespace platform::bullet
