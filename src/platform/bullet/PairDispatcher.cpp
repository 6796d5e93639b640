/*
 * Picks the contact algorithm for a pair of shapes when Bullet asks for one. The trigger test
 * comes first, so a coarse cylinder on a trigger is still only tested for overlap, and the coarse
 * test comes second. A pair that passes neither, and a query of another type, goes to Bullet's own
 * table.
 */
#include "platform/bullet/PairDispatcher.h"

#include <new>

#include "platform/Collider.h"
#include "platform/bullet/CoarseDiscAlgorithm.h"
#include "platform/bullet/OverlapAlgorithm.h"
#include "platform/bullet/PhysicsObject.h"

namespace platform::bullet {
namespace {

bool IsTrigger(const btCollisionObjectWrapper& wrap) {
    return !wrap.getCollisionObject()->hasContactResponse();
}

bool IsCylinder(const btCollisionObjectWrapper& wrap) {
    return wrap.getCollisionShape()->getShapeType() == CYLINDER_SHAPE_PROXYTYPE;
}

// A cylinder or a box whose collider allows coarse contacts (Collider::SetCoarseContacts).
bool IsCoarse(const btCollisionObjectWrapper& wrap) {
    const int type = wrap.getCollisionShape()->getShapeType();
    if (type != CYLINDER_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) {
        return false;
    }
    // The PhysicsObject constructor stores itself as the user pointer. m_index is the child's
    // index inside a compound, or -1 for a lone shape, and MemberForChild takes both.
    const auto* owner =
        static_cast<const PhysicsObject*>(wrap.getCollisionObject()->getUserPointer());
    const PhysicsObject::Member* member = owner ? owner->MemberForChild(wrap.m_index) : nullptr;
    // A member's collider is null from the time it leaves until the next Rebuild.
    return member && member->collider && member->collider->CoarseContacts();
}

template <class Algorithm>
btCollisionAlgorithm* Make(btCollisionDispatcher& dispatcher, btPersistentManifold* shared) {
    btCollisionAlgorithmConstructionInfo info;
    info.m_dispatcher1 = &dispatcher;
    info.m_manifold = shared;
    // The memory must come from the dispatcher, because Bullet destroys the algorithm in place and
    // hands the memory back through freeCollisionAlgorithm.
    void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(Algorithm));
    return new (memory) Algorithm(info);
}

}  // namespace

btCollisionAlgorithm* PairDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                                    const btCollisionObjectWrapper* body1Wrap,
                                                    btPersistentManifold* sharedManifold,
                                                    ebtDispatcherQueryType queryType) {
    if (queryType == BT_CONTACT_POINT_ALGORITHMS) {
        // A compound is not convex, so it falls through here and its parts are judged one by one.
        if ((IsTrigger(*body0Wrap) || IsTrigger(*body1Wrap)) &&
            body0Wrap->getCollisionShape()->isConvex() &&
            body1Wrap->getCollisionShape()->isConvex()) {
            return Make<OverlapAlgorithm>(*this, sharedManifold);
        }
        // Two boxes have a fast test of their own already.
        if ((IsCylinder(*body0Wrap) || IsCylinder(*body1Wrap)) && IsCoarse(*body0Wrap) &&
            IsCoarse(*body1Wrap)) {
            return Make<CoarseDiscAlgorithm>(*this, sharedManifold);
        }
    }
    return btCollisionDispatcher::findAlgorithm(body0Wrap, body1Wrap, sharedManifold, queryType);
}

}  // namespace platform::bullet
