/*
 * Drives levels from the title to the win panel while injecting odd time steps or broken finger
 * sequences, then checks the stored level and coins and every object's position. CurrentPhase
 * classifies the live game state, and PlayALevelThrough counts its passes by that phase to time
 * the fault and to know when to stop. The parameterised fixtures below differ only in the callback
 * they pass in: one steps the runner by a chosen time, the other plays a finger script on the
 * touch screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/GameInPlay.h"
#include "app/Playthrough.h"
#include "platform/TouchScreen.h"

namespace app_test {
namespace {

using stacking::InputManager;

// The values index both kNames and the framesIn counters, so they must run from 0 without gaps and
// in the order of the names. Title stays first because the final coverage check starts at
// Stacking.
enum class Phase { Title, Stacking, Ride, Boost, Launch, WinPanel };
// Must equal the number of Phase values; it sizes both arrays.
constexpr int kPhases = 6;

const char* PhaseName(Phase phase) {
    static const char* const kNames[kPhases] = {"title", "stacking", "ride",
                                                "boost", "launch",   "win panel"};
    return kNames[static_cast<int>(phase)];
}

// Plays whole levels through the real frame path and throws one fault at the game in the middle
// of every phase; the level must still reach its win panel and pay by the rules.
class FaultRunTest : public GameInPlayTest {
protected:
    using Fault = std::function<void(Phase)>;

    // The order of the checks matters. The game is out of play at the win as well as on the title,
    // so the win panel is tested first; otherwise a won level would read as Title.
    Phase CurrentPhase() {
        if (WinPanelShows(runner_)) {
            return Phase::WinPanel;
        }
        if (!Game().inGame) {
            return Phase::Title;
        }
        // The input manager's phase types have no launch of their own, so the car has to be asked
        // before the switch.
        if (Car().IsFinishSpeedUp()) {
            return Phase::Launch;
        }
        switch (Input().CurrentPhaseType()) {
            case InputManager::PhaseType::Slices:
                return Phase::Stacking;
            case InputManager::PhaseType::PickUp:
                return Phase::Ride;
            case InputManager::PhaseType::Boost:
                return Phase::Boost;
        }
        // Reached only if the phase type is none of the three values above.
        return Phase::Stacking;
    }

    // A finger as a phone reports it: the lowest free id, 0 when no other finger is down.
    void FingerTap(float x, float y) {
        // A tap takes two frames, one with the finger down and one after its release, so a pass of
        // the level loop that taps advances the game twice as far as one that does not.
        Run("touch down " + std::to_string(x) + " " + std::to_string(y) +
            " 0\nframes 1\ntouch up 0\nframes 1");
    }

    // One frame of a player who taps each wave inside the stop window and spams the boost,
    // through the touch screen, and leaves the car to drive itself.
    void PlayOneFrame() {
        // Read afresh instead of being passed in, since a fault thrown just before may have run
        // frames and changed the phase.
        const Phase phase = CurrentPhase();
        // The stop window shrinks by the distance a slice covers in two frames, so it is still
        // inside when the tap takes effect. At a speed of 3 units a second the margin is 2 * 3 /
        // 60 = 0.1 units.
        const float window = Stack().offsetPosStop - 2.0f * Stack().speed / 60.0f;
        // The emptiness check must come before LowestOffset, which reads the front slice without
        // checking that there is one.
        if (phase == Phase::Stacking && !Stack().CurrentSlice().empty() &&
            !Stack().IsWaitLastSlice() && std::fabs(LowestOffset()) <= window) {
            FingerTap(540.0f, 1100.0f);
        } else if (phase == Phase::Boost && Car().IsSpeedUp()) {
            FingerTap(540.0f, 1300.0f);
        } else {
            Frames(1);
        }
    }

    // From the title screen to the coins of the win landed, with `fault` thrown once in the
    // tenth frame of each phase. Checks that the level was won and paid exactly once.
    void PlayALevelThrough(const Fault& fault) {
        // Baselines for the checks at the end, which expect exactly one more level and exactly the
        // won coins on top.
        const int32_t levelBefore = runner_.Store().ReadInt(flow::keys::kLevel);
        const int32_t coinsBefore = runner_.Store().ReadInt(flow::keys::kCoins);
        StartPlay();
        std::array<int, kPhases> framesIn{};
        int won = -1;
        for (int frame = 0; frame < 60 * 150; ++frame) {
            const Phase phase = CurrentPhase();
            // Equality with 10 throws the fault once per phase: the count only grows, so passes 11
            // and later skip it even if the phase is left and entered again.
            if (++framesIn[static_cast<int>(phase)] == 10) {
                SCOPED_TRACE(PhaseName(phase));
                fault(phase);
            }
            // Keeps the slice count from the first pass that has a result; the stored coins must
            // rise by exactly this number.
            if (won < 0 && Car().HasResult()) {
                won = Car().CountSlices();
            }
            // The win panel gets its fault on pass 10 and one more played frame, and the loop ends
            // on pass 11.
            if (phase == Phase::WinPanel && framesIn[static_cast<int>(phase)] > 10) {
                break;
            }
            PlayOneFrame();
        }
        // Proves that the fault really was thrown in each phase, as a phase cut short would
        // otherwise pass untested. Title is left out because StartPlay has already pressed the
        // start button.
        for (int p = static_cast<int>(Phase::Stacking); p < kPhases; ++p) {
            EXPECT_GE(framesIn[p], 10)
                << "the level never spent ten frames in the " << PhaseName(static_cast<Phase>(p));
        }
        ASSERT_TRUE(WinPanelShows(runner_)) << "soft-locked in the " << PhaseName(CurrentPhase());
        // Gives the win's coins time to land before the store is read.
        Run("seconds 6");
        EXPECT_EQ(runner_.Store().ReadInt(flow::keys::kLevel), levelBefore + 1);
        EXPECT_EQ(runner_.Store().ReadInt(flow::keys::kCoins), coinsBefore + won);
        EXPECT_EQ(OutOfRange(runner_.Store()), "");
        EXPECT_EQ(NotFinite(), "");
    }

    // The first object whose world position is not a finite point, or empty.
    std::string NotFinite() {
        std::vector<platform::SceneObject*> roots;
        World().Roots(roots);
        std::string found;
        for (platform::SceneObject* root : roots) {
            FindNotFinite(*root, found);
        }
        return found;
    }

private:
    static void FindNotFinite(platform::SceneObject& o, std::string& found) {
        const platform::Vec3 p = o.GetTransform().Position();
        // Once a name is found, later objects cannot replace it. The walk visits a parent before
        // its children, so a bad parent is named rather than the children that inherit its
        // position.
        if (found.empty() && !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) {
            found = o.Name();
        }
        for (std::size_t i = 0; i < o.GetTransform().ChildCount(); ++i) {
            FindNotFinite(o.GetTransform().Child(i).Object(), found);
        }
    }
};

struct TimeStepCase {
    const char* name;
    float seconds;
};

class FrameTimeStepFault : public FaultRunTest,
                           public ::testing::WithParamInterface<TimeStepCase> {};

TEST_P(FrameTimeStepFault, OneOddFrameInEveryPhaseLeavesALevelThatIsWonAndPaid) {
    // The odd step is an extra one between normal frames; the level goes on at the usual rate
    // afterwards.
    PlayALevelThrough([this](Phase) { runner_.Step(GetParam().seconds); });
}

// Each name becomes part of a test name, so GoogleTest needs it to be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Steps, FrameTimeStepFault,
    ::testing::Values(TimeStepCase{"Zero", 0.0f}, TimeStepCase{"FiveSeconds", 5.0f},
                      TimeStepCase{"OneHour", 3600.0f},
                      TimeStepCase{"NotANumber", std::numeric_limits<float>::quiet_NaN()},
                      TimeStepCase{"Negative", -1.0f / 60.0f},
                      TimeStepCase{"Infinite", std::numeric_limits<float>::infinity()}),
    [](const ::testing::TestParamInfo<TimeStepCase>& info) { return info.param.name; });

// The script gets the runner as well as the touch screen because it decides itself how many frames
// pass between its events.
struct FingerCase {
    const char* name;
    std::function<void(platform::TouchScreen&, app::HeadlessRunner&)> fault;
};

class FingerFault : public FaultRunTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(FingerFault, FingersGoneWrongInEveryPhaseLeaveALevelThatIsWonAndPaid) {
    PlayALevelThrough([this](Phase) { GetParam().fault(runner_.Engine().GetTouch(), runner_); });
}

const FingerCase kFingerCases[] = {
    {"TenAtOnce",
     [](platform::TouchScreen& touch, app::HeadlessRunner& runner) {
         // Spreads the fingers along a diagonal, from (100, 150) for id 0 to (1000, 1500) for id
         // 9.
         for (int id = 0; id < 10; ++id) {
             touch.Down(id, 100.0f * static_cast<float>(id + 1),
                        150.0f * static_cast<float>(id + 1));
         }
         runner.Frames(3);
         for (int id = 0; id < 10; ++id) {
             touch.Up(id);
         }
         runner.Frames(1);
     }},
    // The release never arrives; the next finger, given the same lowest free id, ends it.
    {"LostUp",
     [](platform::TouchScreen& touch, app::HeadlessRunner& runner) {
         touch.Down(0, 540.0f, 1100.0f);
         runner.Frames(3);
     }},
    {"DuplicateDowns",
     [](platform::TouchScreen& touch, app::HeadlessRunner& runner) {
         touch.Down(0, 540.0f, 1100.0f);
         touch.Down(0, 540.0f, 1100.0f);
         runner.Frames(1);
         // A further press of the same id at another place, with no release in between.
         touch.Down(0, 300.0f, 900.0f);
         runner.Frames(2);
         touch.Up(0);
         runner.Frames(1);
     }},
    {"FarOffScreen",
     [](platform::TouchScreen& touch, app::HeadlessRunner& runner) {
         touch.Down(0, -1e6f, 1e9f);
         runner.Frames(2);
         // Still finite as a float, though squaring it overflows to infinity; the next move sends
         // infinity itself.
         touch.Move(0, 1e30f, -1e30f);
         runner.Frames(2);
         touch.Move(0, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity());
         runner.Frames(2);
         touch.Up(0);
         runner.Frames(1);
     }},
    {"NotANumber",
     [](platform::TouchScreen& touch, app::HeadlessRunner& runner) {
         const float nan = std::numeric_limits<float>::quiet_NaN();
         touch.Down(0, nan, nan);
         runner.Frames(2);
         // Only x is not a number here, so a check of y alone would let the move through.
         touch.Move(0, nan, 500.0f);
         runner.Frames(2);
         touch.Up(0);
         runner.Frames(1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Fingers, FingerFault, ::testing::ValuesIn(kFingerCases),
                         [](const ::testing::TestParamInfo<FingerCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace app_test
