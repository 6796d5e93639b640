/*
 * Checks that polling a world reports each play of a sound emitter once, however the plays fall
 * between polls. The fixture keeps one engine and one tracker for a whole test, because the
 * tracker must remember between polls what it has already reported. Plays made while an emitter is
 * inactive or disabled are held back until it can be heard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SoundEmitter.h"
#include "platform/audio/SoundEmitterTracker.h"
#include "support/TestEngine.h"

namespace {

using platform::SoundEmitter;

class SoundEmitterTrackerTest : public ::testing::Test {
protected:
    std::vector<std::string> Poll() {
        // Emptied first, so the result holds only what this poll found.
        started_.clear();
        tracker_.Poll(engine_.World(), started_);
        // The views are copied into strings, so a test can keep the result without depending on
        // the text they point to.
        return {started_.begin(), started_.end()};
    }
    // Built as a scene, so the settings are in place before the creation step runs.
    SoundEmitter& AddEmitter(const char* sound, bool playOnCreate) {
        SoundEmitter* made = nullptr;
        engine_.LoadFixture([&](platform::World& world) {
            made = &world.CreateObject("Sound").AddComponent<SoundEmitter>();
            made->sound = sound;
            made->playOnCreate = playOnCreate;
        });
        return *made;
    }

    testing_support::TestEngine engine_;
    platform::SoundEmitterTracker tracker_;
    std::vector<std::string_view> started_;
};

TEST_F(SoundEmitterTrackerTest, AnEmitterPlayingOnCreationIsHeardOnce) {
    AddEmitter("coin", true);
    EXPECT_EQ(Poll(), std::vector<std::string>{"coin"});
    // The second poll finds no new play, so the creation sound is not reported again.
    EXPECT_TRUE(Poll().empty());
}

TEST_F(SoundEmitterTrackerTest, AnEmitterNotPlayingOnCreationIsSilentUntilPlayed) {
    SoundEmitter& e = AddEmitter("pop", false);
    EXPECT_TRUE(Poll().empty());
    e.Play();
    EXPECT_EQ(Poll(), std::vector<std::string>{"pop"});
}

TEST_F(SoundEmitterTrackerTest, EveryPlayIsHeardEvenTwiceBetweenLooks) {
    SoundEmitter& e = AddEmitter("pop", false);
    // Lets the tracker meet the emitter before it plays, so both plays fall between two polls.
    Poll();
    e.Play();
    e.Play();
    // Both plays must come back, so it is not enough to note that the emitter has played since the
    // last poll.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"pop", "pop"}));
}

TEST_F(SoundEmitterTrackerTest, PlaysWhileInactiveAreHeardWhenActiveAgain) {
    SoundEmitter& e = AddEmitter("chime", false);
    Poll();
    e.Object().SetActive(false);
    e.Play();
    // This poll must not use up the play, or the one after reactivation would have nothing left to
    // report.
    EXPECT_TRUE(Poll().empty());
    e.Object().SetActive(true);
    EXPECT_EQ(Poll(), std::vector<std::string>{"chime"});
}

TEST_F(SoundEmitterTrackerTest, TemplatesWithASoundAreHeardWhenInstantiated) {
    const platform::Template burst{"Burst", [](platform::SceneObject& root) {
                                       // Only the sound is set, so this relies on emitters playing
                                       // on creation by default.
                                       root.AddComponent<SoundEmitter>().sound = "pop";
                                   }};
    engine_.World().Instantiate(burst);
    engine_.World().Instantiate(burst);
    // No frame runs before the poll, so the creation step inside Instantiate must already have
    // counted as a play. Two instances of one template are heard separately.
    EXPECT_EQ(Poll(), (std::vector<std::string>{"pop", "pop"}));
}

TEST_F(SoundEmitterTrackerTest, AnEmitterInTheSlotOfADestroyedOneCountsFromItsOwnStart) {
    const platform::Template chime{"Chime", [](platform::SceneObject& root) {
                                       auto& e = root.AddComponent<SoundEmitter>();
                                       e.sound = "chime";
                                       e.playOnCreate = false;
                                   }};
    platform::SceneObject& first = engine_.World().Instantiate(chime);
    // Brings the first emitter to three plays, so a count carried over to its successor would
    // show.
    for (int i = 0; i < 3; ++i) {
        first.GetComponent<SoundEmitter>()->Play();
    }
    EXPECT_EQ(Poll().size(), 3u);
    // Destroyed at once rather than at the end of a frame, so the slot is free for the next
    // instance.
    engine_.World().DestroyNow(first);
    platform::SceneObject& second = engine_.World().Instantiate(chime);
    EXPECT_TRUE(Poll().empty()) << "the newcomer has not played";
    // The newcomer's first play must be heard although its predecessor had already reached three.
    second.GetComponent<SoundEmitter>()->Play();
    EXPECT_EQ(Poll(), std::vector<std::string>{"chime"});
}

TEST_F(SoundEmitterTrackerTest, ADisabledEmitterIsHeardOnceEnabled) {
    SoundEmitter& e = AddEmitter("key", false);
    // Disables the component alone while its object stays active, so the tracker has to check
    // both.
    e.SetEnabled(false);
    e.Play();
    EXPECT_TRUE(Poll().empty());
    e.SetEnabled(true);
    EXPECT_EQ(Poll(), std::vector<std::string>{"key"});
}

}  // namespace
