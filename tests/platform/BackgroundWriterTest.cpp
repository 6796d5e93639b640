/*
 * Drives a BackgroundWriter against a medium whose writes can be held at a gate, so the tests
 * decide when a write ends instead of relying on timing. Snapshots go in through Hand,
 * WaitUntilIdle lets the writing finish, and TakeOutcomes collects the results, while the medium
 * keeps its own record of what was started and written. The fixture holds the medium and the
 * outcome list that these steps share.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/BackgroundWriter.h"
#include "support/GatedMedium.h"

namespace platform {
namespace {

using testing_support::GatedMedium;

struct Expected {
    uint64_t snapshot;
    const char* problem;
};

void ExpectOutcomes(const std::vector<BackgroundWriter::Outcome>& outcomes,
                    const std::vector<Expected>& expected) {
    // Fatal because the loop indexes both lists; it leaves only this helper, not the calling test.
    ASSERT_EQ(outcomes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(outcomes[i].snapshot, expected[i].snapshot) << "outcome " << i;
        EXPECT_EQ(outcomes[i].problem, expected[i].problem) << "outcome " << i;
    }
}

class BackgroundWriterTest : public ::testing::Test {
protected:
    // A writer that never returns fails the test instead of stalling the whole run.
    void SetUp() override { alarm(20); }
    // Cancels the pending alarm, which would otherwise go off during a later test.
    void TearDown() override { alarm(0); }

    // Hands over snapshot 1 with the gate closed and returns once its write is held there.
    void HoldTheFirstWrite(BackgroundWriter& writer) {
        medium_.Close();
        writer.Hand(1, "one");
        // Without this wait a later snapshot could replace the first one before its write had
        // begun.
        medium_.WaitForStarted(1);
    }

    // Belongs to the fixture so that it outlives the writer each test creates locally.
    GatedMedium medium_;
    std::vector<BackgroundWriter::Outcome> outcomes_;
};

TEST_F(BackgroundWriterTest, SnapshotsHandedDuringAWriteWaitAndOnlyTheNewestIsWrittenNext) {
    BackgroundWriter writer(medium_);
    HoldTheFirstWrite(writer);
    // Each returns at once although the write before them cannot end.
    writer.Hand(2, "two");
    writer.Hand(3, "three");
    writer.Hand(4, "four");
    writer.TakeOutcomes(outcomes_);
    EXPECT_TRUE(outcomes_.empty()) << "nothing has ended yet";
    EXPECT_EQ(medium_.Started(), 1) << "one write at a time";

    medium_.Open();
    writer.WaitUntilIdle();
    EXPECT_EQ(medium_.Written(), (std::vector<std::string>{"one", "four"}));
    // Snapshots 2 and 3 were replaced while waiting; they count here but produce no outcome below.
    EXPECT_EQ(writer.Superseded(), 2);
    writer.TakeOutcomes(outcomes_);
    ExpectOutcomes(outcomes_, {{1, ""}, {4, ""}});
    // The list still holds two entries, so this call must also clear what it is given.
    writer.TakeOutcomes(outcomes_);
    EXPECT_TRUE(outcomes_.empty()) << "each outcome is taken once";
}

TEST_F(BackgroundWriterTest, FailuresComeBackWithTheirSnapshotInOrder) {
    BackgroundWriter writer(medium_);
    medium_.FailWith("no space left");
    writer.Hand(1, "one");
    writer.WaitUntilIdle();
    medium_.FailWith("");
    writer.Hand(2, "two");
    writer.WaitUntilIdle();
    writer.TakeOutcomes(outcomes_);
    ExpectOutcomes(outcomes_, {{1, "no space left"}, {2, ""}});
    EXPECT_EQ(medium_.Written(), (std::vector<std::string>{"two"}));
}

TEST_F(BackgroundWriterTest, StoppingWritesWhatStillWaits) {
    {
        BackgroundWriter writer(medium_);
        HoldTheFirstWrite(writer);
        writer.Hand(2, "two");
        // The gate must open before the scope ends, or the writer's destructor would wait on a
        // write that cannot finish.
        medium_.Open();
    }
    EXPECT_EQ(medium_.Written(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(BackgroundWriterTest, WaitingWithNothingHandedOverReturnsAtOnce) {
    BackgroundWriter writer(medium_);
    writer.WaitUntilIdle();
    writer.TakeOutcomes(outcomes_);
    EXPECT_TRUE(outcomes_.empty());
    EXPECT_EQ(medium_.Started(), 0);
}

}  // namespace
}  // namespace platform
