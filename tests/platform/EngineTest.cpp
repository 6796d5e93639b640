/*
 * Checks what the engine does around each frame: limiting the time step, keeping the scene and
 * start clocks, refusing unknown scene indices and saving the preference store. The tests run
 * frames through TestEngine and read the engine's clocks or count how often the store file was
 * replaced. BusyWriter supplies the store changes, both directly in its tick and from a sequence
 * that resumes later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/PreferenceStore.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

TEST(Engine, FrameStepIsCappedAndBadStepsCountAsZero) {
    struct Case {
        float elapsed;
        float expected;
    };
    // An infinite step is capped like any long one, while NaN and negative steps become 0.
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
    // Only the 59 frames count here; the frame spent loading the fixture does not add to the scene
    // clock.
    EXPECT_NEAR(t.Engine().GetTime().SinceSceneLoad(), 59.0 / 60.0, 1e-6);
    t.Engine().LoadScene(0);
    t.Frames(1);
    EXPECT_NEAR(t.Engine().GetTime().SinceSceneLoad(), 0.0, 1e-9);
    // One frame for loading the fixture, 59 after it and one after the reload make 61.
    EXPECT_NEAR(t.Engine().GetTime().SinceStart(), 61.0 / 60.0, 1e-6);
}

TEST(Engine, UnknownSceneIndexIsRefused) {
    TestEngine t;
    // With no scene registered yet, even index 0 is out of range.
    EXPECT_FALSE(t.Engine().LoadScene(0));
    t.Engine().RegisterScene("Only", [](platform::World&) {});
    EXPECT_FALSE(t.Engine().LoadScene(1));
    EXPECT_FALSE(t.Engine().LoadScene(-1));
    EXPECT_TRUE(t.Engine().LoadScene(0));
}

namespace {

// Changes the store from every step of the frame that can run game code, several times.
class BusyWriter : public platform::Component {
public:
    int32_t count = 0;
    bool writing = true;

protected:
    void OnTick() override {
        if (!writing) {
            return;
        }
        platform::PreferenceStore& store = GetEngine().GetStore();
        for (int i = 0; i < 5; ++i) {
            // Five changing writes to one key in each tick, which must still cost a single file
            // replacement.
            store.WriteInt("Coins", ++count);
        }
        store.WriteInt("Level", count);
        // Resumes after a frame's wait, so a write is still due in the frame after ticking stops.
        StartSequence().WaitFrame().Then(
            [this] { GetEngine().GetStore().WriteInt("Keys", count % 3); });
    }
};

}  // namespace

TEST(Engine, TheStoreIsWrittenOnceAtTheEndOfAFrameThatChangedIt) {
    TestEngine t;
    BusyWriter* writer = nullptr;
    t.LoadFixture([&writer](platform::World& w) {
        writer = &w.CreateObject("writer").AddComponent<BusyWriter>();
    });
    // Taken after loading, so that replacements made up to then do not count.
    const int before = t.Store().Replacements();
    t.Frames(4);
    EXPECT_EQ(t.Store().Replacements(), before + 4);
    EXPECT_FALSE(t.Store().HasPendingChanges());
    // Opens the file afresh to prove the values reached the disk and not just the store in memory.
    const platform::PreferenceStore onDisk =
        platform::PreferenceStore::Open(t.Folder() + "/prefs.txt");
    EXPECT_EQ(onDisk.ReadInt("Coins"), writer->count);
    EXPECT_EQ(onDisk.ReadInt("Level"), writer->count);

    writer->writing = false;
    t.Frames(1);  // the last sequence still writes
    const int quiet = t.Store().Replacements();
    t.Frames(3);
    EXPECT_EQ(t.Store().Replacements(), quiet) << "a frame that changes nothing writes nothing";
}
