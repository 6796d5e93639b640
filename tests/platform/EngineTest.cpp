#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

TEST(Engine, FrameStepIsCappedAndBadStepsCountAsZero) {
    struct Case {
        float elapsed;
        float expected;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f / 60.0f},
        {10.0f, platform::Time::kMaxDeltaTime},
        {0.0f, 0.0f},
        {-1.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), platform::Time::kMaxDeltaTime},
    };
    for (const Case& c : cases) {
        TestEngine t;
        t.Engine().Frame(c.elapsed);
        EXPECT_FLOAT_EQ(t.Engine().GetTime().DeltaTime(), c.expected) << c.elapsed;
    }
}

TEST(Engine, SceneClockRestartsAtEachLoadWhileStartClockRunsOn) {
    TestEngine t;
    t.LoadFixture([](platform::World&) {});
    t.Frames(59);
    EXPECT_NEAR(t.Engine().GetTime().SinceSceneLoad(), 59.0 / 60.0, 1e-6);
    t.Engine().LoadScene(0);
    t.Frames(1);
    EXPECT_NEAR(t.Engine().GetTime().SinceSceneLoad(), 0.0, 1e-9);
    EXPECT_NEAR(t.Engine().GetTime().SinceStart(), 61.0 / 60.0, 1e-6);
}

TEST(Engine, UnknownSceneIndexIsRefused) {
    TestEngine t;
    EXPECT_FALSE(t.Engine().LoadScene(0));
    t.Engine().RegisterScene("Only", [](platform::World&) {});
    EXPECT_FALSE(t.Engine().LoadScene(1));
    EXPECT_FALSE(t.Engine().LoadScene(-1));
    EXPECT_TRUE(t.Engine().LoadScene(0));
}
