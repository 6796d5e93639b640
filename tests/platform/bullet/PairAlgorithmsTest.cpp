#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <LinearMath/btPoolAllocator.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bullet/CoarseDiscAlgorithm.h"
#include "platform/bullet/OverlapAlgorithm.h"
#include "support/TestNumbers.h"

namespace {

// Bullet keeps every pair's test in a pool of blocks the size of its own largest test and does
// not check the size it is asked for: a test of ours that outgrew a block would write over the
// next one. (A pair test that kept two box shapes of its own did, and the game crashed.)
TEST(PairAlgorithms, FitInBulletsPoolOfPairTests) {
    btDefaultCollisionConfiguration configuration;
    const int block = configuration.getCollisionAlgorithmPool()->getElementSize();
    EXPECT_LE(static_cast<int>(sizeof(platform::bullet::OverlapAlgorithm)), block);
    EXPECT_LE(static_cast<int>(sizeof(platform::bullet::CoarseDiscAlgorithm)), block);
}

// One collider against another, its pose given, as a pair in a world would be.
struct Side {
    btCollisionObject object;
    btCollisionObjectWrapper wrap;
    Side(btCollisionShape& shape, const btTransform& pose)
        : wrap(nullptr, &shape, &object, object.getWorldTransform(), -1, -1) {
        object.setCollisionShape(&shape);
        object.setWorldTransform(pose);
    }
};

// The points a pair's manifold holds after one test of the two.
btPersistentManifold PointsOf(btCollisionAlgorithm& algorithm, const Side& a, const Side& b) {
    btManifoldResult result(&a.wrap, &b.wrap);
    algorithm.processCollision(&a.wrap, &b.wrap, btDispatcherInfo(), &result);
    btManifoldArray manifolds;
    algorithm.getAllContactManifolds(manifolds);
    return manifolds.size() > 0 ? *manifolds[0] : btPersistentManifold();
}

// Two slices' discs, and a disc against a box, turned every way and placed from clear apart to
// deep inside each other: the coarse test finds exactly the points Bullet's box test finds for
// the squares of the same area (to within the rounding of the square's side).
TEST(PairAlgorithms, CoarseDiscsMeetAsTheSquaresOfTheirArea) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btCylinderShape disc(btVector3(1.0f, 0.125f, 1.0f));
    btBoxShape box(btVector3(1.5f, 0.2f, 0.8f));
    const btScalar side = std::sqrt(SIMD_PI) * 0.5f;
    btBoxShape discSquare(btVector3(side, 0.125f, side));
    btCollisionShape* others[] = {&disc, &box};
    btBoxShape* otherSquares[] = {&discSquare, &box};
    support::TestNumbers numbers;
    int touching = 0;
    int apart = 0;
    for (int o = 0; o < 2; ++o) {
        for (int i = 0; i < 600; ++i) {
            const btTransform poseA(numbers.Turn(), numbers.Vector(0.2f));
            // Mostly near the first: lying on it, crossing its rim, or just clear of it.
            const btTransform poseB(i % 3 == 0 ? btQuaternion::getIdentity() : numbers.Turn(),
                                    numbers.Vector(i % 2 == 0 ? 0.6f : 1.6f));
            SCOPED_TRACE(testing::Message()
                         << "against " << others[o]->getName() << ", pose " << i);
            Side a(disc, poseA);
            Side b(*others[o], poseB);
            Side squareA(discSquare, poseA);
            Side squareB(*otherSquares[o], poseB);
            btCollisionAlgorithmConstructionInfo info;
            info.m_dispatcher1 = &dispatcher;
            platform::bullet::CoarseDiscAlgorithm coarse(info);
            // Made as the pair's own, so that it keeps points as far apart as the pair's does.
            btPersistentManifold& expected = *dispatcher.getNewManifold(&a.object, &b.object);
            btManifoldResult reference(&squareA.wrap, &squareB.wrap);
            reference.setPersistentManifold(&expected);
            btBoxBoxDetector detector(&discSquare, otherSquares[o]);
            btDiscreteCollisionDetectorInterface::ClosestPointInput input;
            input.m_transformA = poseA;
            input.m_transformB = poseB;
            detector.getClosestPoints(input, reference, nullptr);
            reference.refreshContactPoints();
            const btPersistentManifold found = PointsOf(coarse, a, b);
            ASSERT_EQ(found.getNumContacts(), expected.getNumContacts());
            for (int p = 0; p < expected.getNumContacts(); ++p) {
                const btManifoldPoint& x = expected.getContactPoint(p);
                const btManifoldPoint& y = found.getContactPoint(p);
                EXPECT_NEAR(y.getDistance(), x.getDistance(), 1e-5f);
                EXPECT_LT(y.getPositionWorldOnB().distance(x.getPositionWorldOnB()), 1e-5f);
                EXPECT_LT(y.m_normalWorldOnB.distance(x.m_normalWorldOnB), 1e-5f);
            }
            (expected.getNumContacts() > 0 ? touching : apart)++;
            dispatcher.releaseManifold(&expected);
        }
    }
    // Both kinds are well represented.
    EXPECT_GT(touching, 300);
    EXPECT_GT(apart, 300);
}

}  // namespace
