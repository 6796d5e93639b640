/*
 * Drives the daily reward calendar over simulated days and checks which day it offers, what a
 * claim pays and which dates it stores. Two stored dates carry the streak: the first is its start,
 * the last is the day of the latest claim. The day on offer is counted from the first date, and
 * the last one decides whether a reward is waiting or the streak is broken. Tests move the clock,
 * then Reload, since the calendar works out its state when the scene loads; after Claim they call
 * LetRewardsLand before checking totals.
 */
#include <gtest/gtest.h>

#include <string>

#include "feedback/GrowingAnim.h"
#include "feedback/KeyExplosionBehaviour.h"
#include "platform/LocalDate.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DayRewardBehaviour.h"
#include "rewards/RewardSceneFixture.h"
#include "support/TestEngine.h"

namespace {

using rewards::DailyRewardManager;
using TypeReward = rewards::DailyRewardManager::TypeReward;

// The date the test clock starts on, which a first launch stores as the start of the streak.
// Text(n) counts from here, so day d of an unbroken streak falls on Text(d - 1).
constexpr platform::Date kFirstDay{2026, 12, 23};

class CalendarTest : public rewards_test::RewardSceneTest {
protected:
    void SetUp() override { Load(); }

    // A new day: the player comes back and the game scene loads again.
    void ComeBackAfterDays(int days) {
        // The clock has to move first, as the reload is what makes the calendar look at the date.
        t_.Clock().AdvanceDays(days);
        Reload();
    }
    // Opens the calendar from the title screen and claims, through real taps.
    void Claim() {
        // The open button sits in the calendar, so the title button has to be tapped first. With
        // nothing waiting, the second tap has no effect.
        Tap("DailyRewardButton");
        Tap("DailyOpenButton");
    }

    const rewards::DayRewardBehaviour& Cell(std::size_t i) { return *Calendar().dayRewards[i]; }
    // The open button reacts only while a reward can be claimed, so it stands for "a reward is
    // waiting".
    bool Waiting() { return Calendar().openButton->interactable; }
    bool TitleButtonPulses() {
        return Named("DailyRewardButton").GetComponent<feedback::GrowingAnim>()->Enabled();
    }
    // Both dates come from the store and not from the manager, so they show what the next load
    // will find.
    std::string First() { return t_.Store().ReadText(flow::keys::kFirstDateReward); }
    std::string Last() { return t_.Store().ReadText(flow::keys::kLastDateReward); }
    static std::string Text(platform::Date d) { return platform::DateToText(d); }
    static std::string Text(int daysAfterFirst) {
        return platform::DateToText(platform::AddDays(kFirstDay, daysAfterFirst));
    }
};

TEST_F(CalendarTest, AFirstLaunchStartsAStreakWithDayOneWaiting) {
    EXPECT_EQ(First(), "2026-12-23");
    // Nothing was claimed yesterday; the date is set one day back so that today counts as the next
    // day of an unbroken streak.
    EXPECT_EQ(Last(), "2026-12-22");
    EXPECT_TRUE(Waiting());
    EXPECT_TRUE(TitleButtonPulses());
    EXPECT_EQ(Cell(0).GetDay(), 1);
    EXPECT_EQ(Cell(0).GetTypeReward(), TypeReward::Coin);
    EXPECT_EQ(Cell(0).GetCount(), 100);
    EXPECT_EQ(Named("DayCell0Day").GetComponent<platform::TextLabel>()->text, "Day 1");
    EXPECT_EQ(Named("DayCell0Count").GetComponent<platform::TextLabel>()->text, "x100");
    // The later cells preview the days to come.
    EXPECT_EQ(Cell(2).GetDay(), 3);
    EXPECT_EQ(Cell(2).GetTypeReward(), TypeReward::Chest);
}

TEST_F(CalendarTest, AStreakOfNineDaysPaysEachDayOnceAndRunsTheCycle) {
    struct Day {
        int day;
        TypeReward kind;
        const char* picture;
        int32_t amount;
    };
    // The kinds repeat every three days while the amounts grow: each coin day pays 50 more than
    // three days before, as in 100, 150, 200 for days 1, 4 and 7, and each chest day brings one
    // key more.
    const Day days[] = {
        {1, TypeReward::Coin, "Coin", 100},   {2, TypeReward::Coin, "CoinV2", 150},
        {3, TypeReward::Chest, "Chest", 3},   {4, TypeReward::Coin, "Coin", 150},
        {5, TypeReward::Coin, "CoinV2", 200}, {6, TypeReward::Chest, "Chest", 4},
        {7, TypeReward::Coin, "Coin", 200},   {8, TypeReward::Coin, "CoinV2", 250},
        {9, TypeReward::Chest, "Chest", 5},
    };
    for (const Day& d : days) {
        SCOPED_TRACE("day " + std::to_string(d.day));
        if (d.day > 1) {
            ComeBackAfterDays(1);
        }
        ASSERT_TRUE(Waiting());
        EXPECT_EQ(Cell(0).GetDay(), d.day);
        EXPECT_EQ(Cell(0).GetTypeReward(), d.kind);
        EXPECT_EQ(Cell(0).GetCount(), d.amount);
        for (const char* picture : {"Coin", "CoinV2", "Chest"}) {
            EXPECT_EQ(Named(std::string("DayCell0") + picture).ActiveSelf(),
                      std::string(picture) == d.picture);
        }

        // Emptied so that a chest day has to fill the keys from nothing and a coin day can be seen
        // to leave them at 0.
        SetKeys(0);
        const int32_t coins = Coins();
        Claim();
        EXPECT_FALSE(Waiting());
        EXPECT_FALSE(TitleButtonPulses());
        EXPECT_EQ(Last(), Text(d.day - 1));
        if (d.kind == TypeReward::Chest) {
            // The whole amount rides on one key.
            auto* key = t_.World().FindInstance<feedback::KeyExplosionBehaviour>();
            // Looked up before LetRewardsLand, while the key is still in flight.
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->ValueKeys(), d.amount);
        }
        LetRewardsLand();
        if (d.kind == TypeReward::Chest) {
            // The stored count stops at three, even when the key carries 4 or 5.
            EXPECT_EQ(Keys(), 3);
            EXPECT_EQ(Coins(), coins);
        } else {
            EXPECT_EQ(Coins(), coins + d.amount);
            EXPECT_EQ(Keys(), 0);
        }

        // Claimed: the rest of the day offers nothing, however often the scene loads.
        Tap("DailyOpenButton");
        Reload();
        EXPECT_FALSE(Waiting());
        EXPECT_EQ(Cell(0).GetDay(), d.day);
        // Taken after the reload, so that the claim below is measured alone.
        const int32_t after = Coins();
        Claim();
        LetRewardsLand();
        EXPECT_EQ(Coins(), after);
    }
    // Claims move the last date only; nine days on, the start of the streak is unchanged.
    EXPECT_EQ(First(), Text(0));
}

TEST_F(CalendarTest, AMissedDayStartsTheStreakAgainAtDayOne) {
    Claim();
    LetRewardsLand();
    ComeBackAfterDays(1);
    Claim();
    LetRewardsLand();
    // Day 3 skipped.
    ComeBackAfterDays(2);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(Cell(0).GetDay(), 1);
    EXPECT_EQ(Cell(0).GetCount(), 100);
    // Claims fell on offsets 0 and 1, and the player is back on offset 3. The gap of two days
    // makes today the new start, with the last date set to the day before as on a first launch.
    EXPECT_EQ(First(), Text(3));
    EXPECT_EQ(Last(), Text(2));

    // Not taken: the next load that day still offers Day 1.
    Reload();
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(Cell(0).GetDay(), 1);

    const int32_t coins = Coins();
    Claim();
    LetRewardsLand();
    EXPECT_EQ(Coins(), coins + 100);
    Reload();
    EXPECT_FALSE(Waiting());
    EXPECT_EQ(Cell(0).GetDay(), 1);
    ComeBackAfterDays(1);
    EXPECT_TRUE(Waiting());
    // The new streak counts from its own start: offset 4 is its day 2, not day 5 of the old one.
    EXPECT_EQ(Cell(0).GetDay(), 2);
}

TEST_F(CalendarTest, AClockSetBackOffersNothingAndKeepsTheStreak) {
    // Days 1 to 3 claimed.
    for (int day = 1; day <= 3; ++day) {
        if (day > 1) {
            ComeBackAfterDays(1);
        }
        Claim();
        LetRewardsLand();
    }
    // The day 3 claim filled the keys; emptying them lets a wrongly given key show up.
    SetKeys(0);
    const int32_t coins = Coins();

    struct Case {
        int daysBack;
        int shownDay;
    };
    // One day before the last claim, then before the streak even began.
    for (const Case c : {Case{1, 2}, Case{5, 1}}) {
        SCOPED_TRACE("back " + std::to_string(c.daysBack));
        // Counted from the last claim at offset 2. One day back is offset 1, which shows day 2;
        // five days back is offset -3, before the start, where the shown day stops at 1.
        t_.Clock().Set(platform::AddDays(kFirstDay, 2 - c.daysBack));
        Reload();
        EXPECT_FALSE(Waiting());
        EXPECT_FALSE(TitleButtonPulses());
        EXPECT_EQ(Cell(0).GetDay(), c.shownDay);
        Claim();
        LetRewardsLand();
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(Keys(), 0);
        EXPECT_EQ(First(), Text(0));
        // The last date must stay in the future here. Moving it back to the false today would make
        // the day after look claimable.
        EXPECT_EQ(Last(), Text(2));
    }

    // The clock right again, the day after the last claim: the streak goes on.
    t_.Clock().Set(platform::AddDays(kFirstDay, 3));
    Reload();
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(Cell(0).GetDay(), 4);
}

TEST_F(CalendarTest, AStoredDateThatDoesNotParseStartsTheStreakAgainFromTodayAndSaysSo) {
    struct Case {
        const char* first;
        const char* last;
    };
    // Each row spoils one of the two dates and leaves the other readable, so one bad value must be
    // enough to restart the streak. The trailing space shows that the whole text has to match.
    const Case cases[] = {
        {"12/23/2026 00:00:00", "2026-12-22"},  // another culture's form
        {"2026-12-23", "23.12.2026 00:00:00"},
        {"2026-02-30", "2026-12-22"},  // a day that does not exist
        {"2026-12-23", "yesterday"},
        {"2026-12-23 ", "2026-12-22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.last);
        t_.Store().WriteText(flow::keys::kFirstDateReward, c.first);
        t_.Store().WriteText(flow::keys::kLastDateReward, c.last);
        ::testing::internal::CaptureStderr();
        // Only the reload is captured, as the message comes from reading the dates.
        Reload();
        const std::string messages = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("starts again from today"), std::string::npos) << messages;
        EXPECT_EQ(First(), "2026-12-23");
        EXPECT_EQ(Last(), "2026-12-22");
        EXPECT_TRUE(Waiting());
        EXPECT_TRUE(TitleButtonPulses());
        EXPECT_EQ(Cell(0).GetDay(), 1);
        const int32_t coins = Coins();
        Claim();
        LetRewardsLand();
        EXPECT_EQ(Coins(), coins + 100);
        // The claim repairs nothing for the next row, which overwrites both dates again.
        EXPECT_EQ(Last(), "2026-12-23");
    }
}

TEST_F(CalendarTest, ADateNoCalendarHoldsOffersNothingWritesNothingAndSaysSo) {
    Claim();
    LetRewardsLand();
    // About 5.9 million years forwards and backwards, far beyond what the stored text form can
    // hold.
    for (const int days : {2147483647, -2147483647}) {
        SCOPED_TRACE(days);
        const platform::Date before = t_.Clock().Today();
        t_.Clock().AdvanceDays(days);
        ::testing::internal::CaptureStderr();
        Reload();
        const std::string messages = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("set the clock right"), std::string::npos) << messages;
        EXPECT_FALSE(Waiting());
        // Both dates stay as the claim left them; restarting the streak here would lose it over a
        // wrong clock.
        EXPECT_EQ(First(), "2026-12-23");
        EXPECT_EQ(Last(), "2026-12-23");
        // Put back to the saved date, so that the second jump also starts from a real day.
        t_.Clock().Set(before);
    }
    // Back on a real date the streak goes on.
    ComeBackAfterDays(1);
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(Cell(0).GetDay(), 2);
}

TEST(DayRewardBehaviour, TheLastDayNumbersStillGiveRewardsInRange) {
    testing_support::TestEngine t;
    auto& cell = t.World().CreateObject("Cell").AddComponent<rewards::DayRewardBehaviour>();
    // Three days in a row cover the whole cycle: 2147483646 is a multiple of three, a chest day
    // like 3, 6 and 9. At 50 coins more every three days, plain growth would reach some 35 billion
    // on the coin days, past what an int32_t holds.
    for (const int32_t day : {2147483647, 2147483646, 2147483645}) {
        cell.InitSprites(day);
        EXPECT_GT(cell.GetCount(), 0) << day;
    }
}

TEST_F(CalendarTest, ClosingOpensTheChestRoomOnlyOnceThreeKeysHaveLanded) {
    // Days 1 and 2 claimed; day 3 brings keys.
    Claim();
    LetRewardsLand();
    ComeBackAfterDays(1);
    Claim();
    LetRewardsLand();
    ComeBackAfterDays(1);
    // One key short of two, so the room cannot open until the reward has landed.
    SetKeys(1);
    ASSERT_EQ(Cell(0).GetTypeReward(), TypeReward::Chest);

    Claim();
    // Closed while the key is still flying: the room has to stay shut.
    Tap("DailyCloseButton");
    EXPECT_FALSE(Showing("DailyCalendar"));
    EXPECT_FALSE(Showing("ChestRoom"));
    LetRewardsLand();
    EXPECT_EQ(Keys(), 3);

    // Nothing is claimed this time; closing the calendar again is what opens the room, now that
    // three keys are stored.
    Tap("DailyRewardButton");
    Tap("DailyCloseButton");
    EXPECT_FALSE(Showing("DailyCalendar"));
    EXPECT_TRUE(Showing("ChestRoom"));
}

TEST_F(CalendarTest, ClaimingPulsesOnlyWithVibrationOn) {
    struct Case {
        int32_t vibration;
        int pulses;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        t_.Store().WriteInt(flow::keys::kVibration, c.vibration);
        // A new day gives each case a reward to claim. The first lands on 24 December with the
        // last date at the 22nd, so the streak restarts at day 1; the second is day 2. Both pay
        // coins.
        t_.Clock().AdvanceDays(1);
        Reload();
        // Opened outside the measured stretch, which is why Claim is not used: only the claiming
        // tap may count.
        Tap("DailyRewardButton");
        const int before = t_.Haptics().ShortCount();
        // Before any coin lands: arrivals have pulses of their own.
        Tap("DailyOpenButton");
        EXPECT_EQ(t_.Haptics().ShortCount() - before, c.pulses) << "vibration " << c.vibration;
        LetRewardsLand();
    }
}

}  // namespace
