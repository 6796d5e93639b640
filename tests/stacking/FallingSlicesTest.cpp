#include <gtest/gtest.h>

#include <vector>

#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "stacking/FallingSlices.h"
#include "stacking/SliceBehaviour.h"
#include "support/TestEngine.h"

namespace {

using platform::Ref;
using stacking::FallingSlices;
using stacking::SliceBehaviour;
using testing_support::TestEngine;

constexpr float kThickness = 0.3f;
constexpr float kFrame = 1.0f / 60.0f;

// A column of kinematic slices resting on each other from y = 0 up, with a dynamic cap.
std::vector<Ref<SliceBehaviour>> Column(TestEngine& t, int count) {
    std::vector<Ref<SliceBehaviour>> slices;
    t.LoadFixture([&](platform::World& w) {
        for (int i = 0; i < count; ++i) {
            platform::SceneObject& o = w.CreateObject("Slice");
            o.GetTransform().SetPosition({0.0f, kThickness * (static_cast<float>(i) + 0.5f), 0.0f});
            auto& body = o.AddComponent<platform::Rigidbody>();
            body.SetKinematic(i + 1 < count);
            body.SetConstraints(platform::RigidbodyConstraints::OnlyVerticalMotion);
            auto& shape = o.AddComponent<platform::CylinderCollider>();
            shape.SetRadius(1.2f);
            shape.SetHeight(kThickness);
            slices.emplace_back(&o.AddComponent<SliceBehaviour>());
        }
    });
    return slices;
}

float Y(const Ref<SliceBehaviour>& slice) {
    return slice->GetTransform().Position().y;
}

// Two slices leave while the first gap is still closing: one inside the falling block, one
// under it. The blocks never run into each other and all come to rest, each slice on the one
// below, the dynamic cap following by itself.
TEST(FallingSlices, GapsOpeningDuringAFallCloseWithoutOverlapAndEndAtRest) {
    TestEngine t;
    std::vector<Ref<SliceBehaviour>> slices = Column(t, 10);
    t.Simulate(0.5f);
    FallingSlices falling;
    auto take = [&](std::size_t index) {
        slices[index]->Object().SetActive(false);
        slices.erase(slices.begin() + static_cast<std::ptrdiff_t>(index));
        falling.CloseGap(slices, index);
    };
    take(5);
    EXPECT_TRUE(falling.IsFalling());
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 6) {
            take(6);
        }
        if (frame == 9) {
            take(2);
        }
        falling.Step(kFrame);
        t.Frames(1);
        for (std::size_t i = 1; i + 1 < slices.size(); ++i) {
            ASSERT_GE(Y(slices[i]) - Y(slices[i - 1]), kThickness - 1e-4f)
                << "slice " << i << " frame " << frame;
        }
    }
    EXPECT_FALSE(falling.IsFalling());
    ASSERT_EQ(slices.size(), 7u);
    for (std::size_t i = 0; i < slices.size(); ++i) {
        EXPECT_NEAR(Y(slices[i]), kThickness * (static_cast<float>(i) + 0.5f), 0.02f) << i;
    }
}

// Nothing to close: the bottom, a slice with nothing carried above it, a launched column.
TEST(FallingSlices, LeavesAloneWhatIsNotCarriedAboveAGap) {
    TestEngine t;
    std::vector<Ref<SliceBehaviour>> slices = Column(t, 4);
    FallingSlices falling;
    falling.CloseGap(slices, 0);
    EXPECT_FALSE(falling.IsFalling()) << "no slice under the bottom";
    falling.CloseGap(slices, 3);
    EXPECT_FALSE(falling.IsFalling()) << "the cap falls by itself";
    slices.erase(slices.begin() + 1);
    falling.CloseGap(slices, 1);
    ASSERT_TRUE(falling.IsFalling());
    for (const auto& slice : slices) {
        slice->rigid->SetKinematic(false);
    }
    const float y = Y(slices[1]);
    falling.Step(kFrame);
    EXPECT_FALSE(falling.IsFalling()) << "launched slices leave the fall";
    EXPECT_EQ(Y(slices[1]), y);
}

}  // namespace
