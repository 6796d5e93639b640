#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace support {

// A fixed sequence of numbers in [-1, 1), for poses and paths that are the same in every run.
class TestNumbers {
public:
    btScalar Next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<btScalar>(static_cast<double>(state_ >> 11) / 4503599627370496.0) *
                   2.0f -
               1.0f;
    }
    btVector3 Vector(btScalar scale) {
        const btScalar x = Next();
        const btScalar y = Next();
        return btVector3(x, y, Next()) * scale;
    }
    // A rotation of any axis and angle.
    btQuaternion Turn() {
        const btVector3 axis = Vector(1.0f);
        btQuaternion turn(axis.x(), axis.y(), axis.z(), Next() + 1.5f);
        return turn.normalize();
    }

private:
    uint64_t state_ = 12345;
};

}  // namespace support
