#pragma once

#include <memory>

namespace platform {

// The rigid-body simulation behind our Rigidbody and collider components.
class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // One fixed step: teleports bodies moved by code, simulates, writes dynamic poses back,
    // then delivers contact-enter and trigger-enter events.
    void Step(float seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
