/*
 * Runs step sequences on a component and checks in which frame each step happens. The fixture
 * builds one host object inside a test engine, and the tests then advance frames by hand and look
 * at local variables that the steps change. Those variables are captured by reference, so they
 * must outlive the frames that run the steps.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/TestEngine.h"

using platform::SceneObject;
using platform::World;
using testing_support::TestEngine;

namespace {

class Host : public platform::Component {};

struct SequenceFixture : ::testing::Test {
    TestEngine t;
    Host* host = nullptr;
    void SetUp() override {
        t.LoadFixture([this](World& w) { host = &w.CreateObject("host").AddComponent<Host>(); });
    }
};

}  // namespace

TEST_F(SequenceFixture, WaitResumesAfterExactlyItsSecondsOfFrameTime) {
    int stage = 0;
    host->StartSequence().Then([&] { stage = 1; }).Wait(1.0f).Then([&] { stage = 2; });
    t.Frames(1);
    EXPECT_EQ(stage, 1) << "steps before the first wait run in the frame the sequence starts";
    t.Frames(59);
    EXPECT_EQ(stage, 1);
    // The starting frame does not count towards the wait. The 60 frames after it make up the
    // second, and the next step runs in the same frame that completes it.
    t.Frames(1);
    EXPECT_EQ(stage, 2);
}

TEST_F(SequenceFixture, WaitCountsFrameTimeNotFrames) {
    bool done = false;
    host->StartSequence().Wait(0.5f).Then([&] { done = true; });
    t.Frames(1);
    // After the starting frame, 14 frames of 1/30 s come to 0.467 s, short of the half second. The
    // fifteenth completes it.
    for (int i = 0; i < 14; ++i) {
        t.Engine().Frame(1.0f / 30.0f);
    }
    EXPECT_FALSE(done);
    t.Engine().Frame(1.0f / 30.0f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceFixture, WaitFrameAndUntilRunOncePerFrame) {
    int calls = 0;
    bool after = false;
    host->StartSequence().WaitFrame().Until([&] { return ++calls == 3; }).Then([&] {
        after = true;
    });
    // WaitFrame uses up the starting frame, so the condition is first asked in the second one. Its
    // third call, in frame four, returns true and the next step follows in that same frame. After
    // that it is not asked again.
    t.Frames(1);
    EXPECT_EQ(calls, 0);
    t.Frames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(after);
    t.Frames(1);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(after);
    t.Frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceFixture, SequenceEndsWithItsObject) {
    struct Case {
        const char* name;
        void (*end)(World&, SceneObject&);
    };
    const Case cases[] = {
        {"destroyed", [](World& w, SceneObject& o) { w.Destroy(o); }},
        {"destroyed now", [](World& w, SceneObject& o) { w.DestroyNow(o); }},
        {"deactivated", [](World&, SceneObject& o) { o.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = t.World().CreateObject("owner");
        Host& owner = o.AddComponent<Host>();
        int ran = 0;
        owner.StartSequence().Wait(0.1f).Then([&] { ++ran; });
        t.Frames(1);
        c.end(t.World(), o);
        t.Frames(1);
        // Reactivating must not revive the sequence. The lookup by name guards the reference,
        // since after the destroying cases it may no longer refer to a live object.
        if (t.World().FindByName("owner")) {
            o.SetActive(true);
        }
        t.Frames(30);
        EXPECT_EQ(ran, 0);
        // Clears away the survivor so that the next case finds only its own object under this
        // name.
        if (SceneObject* left = t.World().FindByName("owner")) {
            t.World().DestroyNow(*left);
        }
    }
}

TEST_F(SequenceFixture, StopSequenceFromInsideAStepEndsIt) {
    int after = 0;
    platform::SequenceId id = 0;
    // The id is declared first so the step can capture it, and set before any frame runs. The
    // second step is already queued when the first one stops the sequence, and must still not run.
    platform::Sequence& s = host->StartSequence();
    id = s.Id();
    s.Then([&] { host->StopSequence(id); }).Then([&] { ++after; });
    t.Frames(2);
    EXPECT_EQ(after, 0);
}
