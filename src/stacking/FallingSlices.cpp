#include "stacking/FallingSlices.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "stacking/SliceBehaviour.h"

namespace stacking {
namespace {

bool IsCarried(const SliceBehaviour* slice) {
    return slice && slice->rigid && slice->rigid->IsKinematic();
}

// The world height of the bottom (side -1) or the top (side +1) of a slice's collider, as if
// it stood upright: the riding lean is a few degrees at most.
float Face(const SliceBehaviour& slice, float side) {
    const float y = slice.GetTransform().Position().y;
    const platform::Collider* shape = slice.Object().GetComponent<platform::Collider>();
    if (!shape) {
        return y;
    }
    const platform::ColliderGeometry g = shape->Geometry();
    return y + g.center.y + side * g.halfExtents.y;
}

}  // namespace

FallingSlices::Falling* FallingSlices::Find(const SliceBehaviour& slice) {
    for (Falling& f : falling_) {
        if (f.slice.Get() == &slice) {
            return &f;
        }
    }
    return nullptr;
}

void FallingSlices::CloseGap(const std::vector<platform::Ref<SliceBehaviour>>& slices,
                             std::size_t index) {
    if (index == 0 || index >= slices.size()) {
        return;
    }
    const SliceBehaviour* below = slices[index - 1].Get();
    const SliceBehaviour* above = slices[index].Get();
    if (!below || !IsCarried(above)) {
        return;
    }
    // Where the slice under the gap will rest once its own fall, if any, is over.
    const Falling* belowFall = Find(*below);
    const float support = Face(*below, 1.0f) - (belowFall ? belowFall->remaining : 0.0f);
    const Falling* aboveFall = Find(*above);
    const float alreadyFalling = aboveFall ? aboveFall->remaining : 0.0f;
    const float drop = Face(*above, -1.0f) - support - alreadyFalling;
    if (!(drop > 0.0f)) {
        return;
    }
    // Everything above the gap falls as one block, at the pace of what is under it, so an
    // upper block already on its way never runs into a lower one that starts from rest.
    const float speed = belowFall ? belowFall->speed : 0.0f;
    for (std::size_t i = index; i < slices.size() && IsCarried(slices[i].Get()); ++i) {
        Falling* f = Find(*slices[i]);
        if (!f) {
            falling_.push_back({slices[i], 0.0f, 0.0f});
            f = &falling_.back();
        }
        f->remaining += drop;
        f->speed = std::min(f->speed, speed);
    }
}

void FallingSlices::Step(float seconds) {
    for (Falling& f : falling_) {
        if (!IsCarried(f.slice.Get())) {
            f.remaining = 0.0f;
            continue;
        }
        f.speed -= platform::PhysicsWorld::kGravity * seconds;
        const float step = std::min(f.speed * seconds, f.remaining);
        f.remaining -= step;
        f.slice->GetTransform().Translate({0.0f, -step, 0.0f}, platform::Space::World);
    }
    std::erase_if(falling_, [](const Falling& f) { return !(f.remaining > 0.0f); });
}

}  // namespace stacking
