/*
 * Tests the parts an automatic player is built from, each without a running game: when to tap a
 * sweeping slice, how touches reach the screen, the boost's tapping rhythm, seeded random draws
 * and the skill levels. The finger tests step the touch screen by hand in a fixed order: give
 * input, begin the frame, then let the finger see the result. Random parts take fixed seeds, so
 * their tolerances are met or missed the same way on every run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/BoostRhythm.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/PlayerDice.h"
#include "app/autoplay/Skill.h"
#include "app/autoplay/SweepTiming.h"
#include "platform/TouchScreen.h"

namespace {

TEST(SweepTiming, TimeToTheAxisCountsTheFastOuterPartAtDoubleSpeed) {
    // For distance 3, speed 5 and slow radius 1, the outer 2 units pass at 10 (0.2 s) and the
    // inner 1 at 5 (0.2 s), giving 0.4 s. With radius 0 all 3 units are fast: 0.3 s. Distance 2
    // inside radius 4 is all slow: 2 / 4 = 0.5 s.
    struct Case {
        float distance, speed, slowRadius, seconds;
    } cases[] = {
        {0.0f, 5.0f, 1.0f, 0.0f}, {0.5f, 5.0f, 1.0f, 0.1f}, {1.0f, 5.0f, 1.0f, 0.2f},
        {3.0f, 5.0f, 1.0f, 0.4f}, {3.0f, 5.0f, 0.0f, 0.3f}, {2.0f, 4.0f, 4.0f, 0.5f},
        {1.0f, 0.0f, 1.0f, 0.0f},  // a sweep that does not move never arrives: tap now
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(app::SweepTiming::TimeToAxis(c.distance, c.speed, c.slowRadius), c.seconds,
                    1e-6f)
            << c.distance << " at " << c.speed;
    }
}

// A tap is down for one frame and up the next, and the next tap goes down only after the
// frame in which the last one ended: each is a lone touch-down, 30 taps a second at most.
TEST(Finger, TapsAreLoneTouchesOnConsecutiveFrames) {
    platform::TouchScreen touch;
    app::Finger finger(50);
    const char* seen[6] = {};
    for (int frame = 0; frame < 6; ++frame) {
        // A tap is requested in every frame that allows one, so the pattern below shows the
        // fastest possible rate.
        if (finger.Free()) {
            finger.Tap(touch, {10.0f, 20.0f});
        }
        touch.BeginFrame();
        ASSERT_LE(touch.TouchCount(), 1) << frame;
        seen[frame] = touch.TouchCount() == 0                                 ? "none"
                      : touch.TouchAt(0).phase == platform::TouchPhase::Began ? "down"
                      : touch.TouchAt(0).phase == platform::TouchPhase::Ended ? "up"
                                                                              : "held";
        // Must follow BeginFrame: the finger learns here which phase the screen showed, and
        // becomes free again only after an ended touch.
        finger.AfterFrame(touch);
    }
    EXPECT_STREQ(seen[0], "down");
    EXPECT_STREQ(seen[1], "up");
    EXPECT_STREQ(seen[2], "down");
    EXPECT_STREQ(seen[3], "up");
    EXPECT_STREQ(seen[4], "down");
    EXPECT_STREQ(seen[5], "up");
}

TEST(Finger, AHoldFollowsTheHandUntilLifted) {
    platform::TouchScreen touch;
    app::Finger finger(50);
    finger.Hold(touch, {100.0f, 200.0f});
    touch.BeginFrame();
    finger.AfterFrame(touch);
    // A second Hold moves the same touch instead of adding one, hence the count of 1 and the
    // unchanged id.
    finger.Hold(touch, {300.0f, 200.0f});
    touch.BeginFrame();
    ASSERT_EQ(touch.TouchCount(), 1);
    EXPECT_EQ(touch.TouchAt(0).id, 50);
    EXPECT_EQ(touch.TouchAt(0).x, 300.0f);
    EXPECT_TRUE(finger.Holding());
    finger.Lift(touch);
    touch.BeginFrame();
    EXPECT_EQ(touch.TouchAt(0).phase, platform::TouchPhase::Ended);
    // Lifting alone does not free the finger; the ended touch has to pass through AfterFrame
    // first.
    EXPECT_FALSE(finger.Free());
    finger.AfterFrame(touch);
    EXPECT_TRUE(finger.Free());
}

TEST(BoostRhythm, TapsAtTheRateAskedForOnAverage) {
    for (float error : {0.0f, 0.35f}) {
        app::PlayerDice dice(3);
        app::BoostRhythm rhythm(8.0f, error, dice);
        int taps = 0;
        for (int frame = 0; frame < 600; ++frame) {
            taps += rhythm.ShouldTap(frame / 60.0) ? 1 : 0;
        }
        // Ten seconds at 8 taps a second.
        EXPECT_NEAR(taps, 80, error == 0.0f ? 1 : 12) << error;
    }
}

TEST(PlayerDice, NormalDrawsStayWithinThreeDeviationsAndRepeatForASeed) {
    app::PlayerDice a(11);
    app::PlayerDice b(11);
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float x = a.Normal(2.0f);
        // Both dice must be drawn once per pass, or their sequences would drift apart and the
        // comparison would fail.
        ASSERT_EQ(x, b.Normal(2.0f));
        ASSERT_LE(std::fabs(x), 6.0f);
        sum += x;
        squares += static_cast<double>(x) * x;
    }
    // The mean of 20000 draws with deviation 2 strays by about 2 / sqrt(20000) = 0.014, so 0.05
    // leaves more than three times that.
    EXPECT_NEAR(sum / 20000.0, 0.0, 0.05);
    EXPECT_NEAR(std::sqrt(squares / 20000.0), 2.0, 0.05);
    EXPECT_EQ(a.Normal(0.0f), 0.0f);
}

TEST(Skill, NamesReadBackAndSkillsWorsenInOrder) {
    for (app::Skill skill : {app::Skill::Perfect, app::Skill::Good, app::Skill::Poor}) {
        EXPECT_EQ(app::ParseSkill(app::SkillName(skill)), skill);
    }
    EXPECT_FALSE(app::ParseSkill("expert"));
    const app::SkillTraits perfect = app::TraitsOf(app::Skill::Perfect);
    const app::SkillTraits good = app::TraitsOf(app::Skill::Good);
    const app::SkillTraits poor = app::TraitsOf(app::Skill::Poor);
    EXPECT_EQ(perfect.tapTimingError, 0.0f);
    // Errors must grow from good to poor, while the chance to notice and the look-ahead must
    // shrink, so the comparisons change direction.
    EXPECT_LT(good.tapTimingError, poor.tapTimingError);
    EXPECT_GT(good.noticeChance, poor.noticeChance);
    EXPECT_LT(good.steerAimError, poor.steerAimError);
    EXPECT_GT(good.lookAhead, poor.lookAhead);
}

}  // namespace
