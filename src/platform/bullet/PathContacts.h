#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace platform::bullet {

// The contacts that stop a fast body where its path this step first meets something solid,
// put in before the solver runs, as Bullet's continuous detection does: a sphere a little
// smaller than the body's thinnest half is swept along the path.
//
// Bullet casts that sphere through the whole broadphase tree, one body at a time; in a heap
// of thrown slices that search was the greater part of the sweeps' cost. Once the broadphase
// has seen the step, a body's bounds already stretch over its whole path, so everything the
// path can meet is among the pairs the broadphase holds for it: one pass over the pairs finds
// them all. (The sphere is centred on the body, as every convex shape we build is; a compound
// shape, such as a collider placed off its body's centre, is not swept at all, by Bullet
// either.)
class PathContacts {
public:
    // For the fast bodies among `bodies`, sweeps each along the path the step predicted for
    // it against the others of its pairs that `world`'s pair filter and dispatcher let it
    // meet, and adds a predictive contact at the first hit to `made`. Call it after the step's
    // pairs are found.
    void Create(btCollisionWorld& world, const btAlignedObjectArray<btRigidBody*>& bodies,
                btAlignedObjectArray<btPersistentManifold*>& made);

private:
    // The first solid thing on a path, as Bullet's own sweep picks it: the body itself,
    // things without contact response and things the path moves away from do not count.
    struct FirstHit : btCollisionWorld::ClosestConvexResultCallback {
        FirstHit(const btCollisionObject& body, const btVector3& from, const btVector3& to,
                 btScalar allowedPenetration);
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override;

        const btCollisionObject* me;
        btScalar allowedPenetration;
    };

    struct Path {
        btRigidBody* body;
        btTransform from;
        btTransform to;
        FirstHit hit;
    };

    void Sweep(btCollisionWorld& world, Path& path, btBroadphaseProxy& other) const;
    void AddContact(btDispatcher& dispatcher, const Path& path,
                    btAlignedObjectArray<btPersistentManifold*>& made) const;

    std::vector<Path> paths_;
};

}  // namespace platform::bullet
