#include <LinearMath/btPoolAllocator.h>
#include <gtest/gtest.h>

#include "platform/bullet/CoarseDiscAlgorithm.h"
#include "platform/bullet/OverlapAlgorithm.h"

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

}  // namespace
