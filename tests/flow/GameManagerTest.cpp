/*
 * Drives the game flow from the first load through play, the win panel, the chest room and
 * reloads. Each test seeds the store where needed, builds the scene with Load or LoadAndStart,
 * calls the manager as a button would, then reads back visible objects, labels, stored values and
 * pulse counts. A marker object that survives scene loads decides whether a load waits at the
 * title or goes straight into play, and BackToMenu removes it. A requested reload takes effect
 * only once Frame has run, so checks on the new scene come after it.
 */
#include <gtest/gtest.h>

#include "flow/FlowSceneFixture.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "flow/SaveDDOL.h"

namespace flow_test {
namespace {

namespace keys = flow::keys;

class GameManagerTest : public FlowSceneTest {
protected:
    // Looked up afresh on each call, so a test sees null as soon as BackToMenu has removed the
    // marker.
    flow::SaveDDOL* Marker() { return t_.World().FindInstance<flow::SaveDDOL>(); }
    // The first load of a launch, then play started from its start button.
    void LoadAndStart() {
        Load();
        Game().StartGame();
    }
};

TEST_F(GameManagerTest, FirstLoadShowsTheTitleAndLeavesAMarker) {
    // Starting from 30 shows that the 60 read below was set by the load.
    t_.Engine().SetTargetFrameRate(30);
    Load();
    EXPECT_TRUE(Showing("Title"));
    EXPECT_FALSE(Game().inGame);
    EXPECT_FALSE(Showing("Win"));
    EXPECT_EQ(t_.Engine().TargetFrameRate(), 60);
    ASSERT_NE(Marker(), nullptr);
    EXPECT_TRUE(Marker()->Object().KeptAcrossLoads());
}

TEST_F(GameManagerTest, StartGameHidesTheTitleAndStartsPlay) {
    LoadAndStart();
    EXPECT_FALSE(Showing("Title"));
    EXPECT_TRUE(Game().inGame);
}

TEST_F(GameManagerTest, AReloadWithTheMarkerSkipsTheTitle) {
    LoadAndStart();
    Game().SetWin(0);
    Game().LoadNextLevel();
    Frame();
    EXPECT_EQ(builds_, 2);
    EXPECT_FALSE(Showing("Title"));
    EXPECT_TRUE(Game().inGame);
    EXPECT_EQ(Text("LevelText"), "Level 1");
    // Still the one marker of the launch.
    std::vector<platform::SceneObject*> roots;
    // FindInstance hands back a single marker, so a duplicate made by the reload would show only
    // in a count over the roots.
    t_.World().Roots(roots);
    int markers = 0;
    for (platform::SceneObject* root : roots) {
        markers += root->GetComponent<flow::SaveDDOL>() ? 1 : 0;
    }
    EXPECT_EQ(markers, 1);
}

TEST_F(GameManagerTest, TheWinEndsPlayAdvancesTheLevelAndPaysByFlyingCoins) {
    Store(keys::kVibration, 1);
    LoadAndStart();
    Game().SetWin(47);
    EXPECT_FALSE(Game().inGame);
    EXPECT_EQ(Stored(keys::kLevel), 1);
    EXPECT_TRUE(Showing("Win"));
    EXPECT_FALSE(Showing("KeyCounter"));
    EXPECT_EQ(Text("WonCoinsText"), "+47");
    // 47 coins fly as four icons of 10 and one of 7.
    EXPECT_EQ(Level().FlyingCoinCount(), 5u);
    // Read before any icon lands, because arriving coins pulse as well while vibration is 1.
    EXPECT_EQ(t_.Haptics().ShortCount(), 1);
    t_.Simulate(kLandingSeconds);
    EXPECT_EQ(Stored(keys::kCoins), 47);
}

TEST_F(GameManagerTest, TheWinIsGivenOncePerSceneLifeAndOnlyInPlay) {
    Load();
    // The title is still up and play has not begun, so this win must change nothing.
    Game().SetWin(10);
    EXPECT_EQ(Stored(keys::kLevel), 0);
    EXPECT_FALSE(Showing("Win"));
    Game().StartGame();
    Game().SetWin(10);
    Game().SetWin(10);
    EXPECT_EQ(Stored(keys::kLevel), 1);
    // One icon of 10 flies; a second accepted win would have put two in the air and the level at
    // 2.
    EXPECT_EQ(Level().FlyingCoinCount(), 1u);
}

TEST_F(GameManagerTest, TheWinPulsesOnlyWithVibrationOn) {
    LoadAndStart();
    Store(keys::kVibration, 0);
    Game().SetWin(0);
    EXPECT_EQ(t_.Haptics().ShortCount(), 0);
}

TEST_F(GameManagerTest, WinPanelLightsOneKeySlotPerKeyHeld) {
    struct Case {
        int32_t keys;
        bool lit[3];
    };
    // Slot i is lit when i is below the key count: 2 keys light slots 0 and 1, and -1 lights none.
    const Case cases[] = {
        {0, {false, false, false}}, {1, {true, false, false}},   {2, {true, true, false}},
        {3, {true, true, true}},    {-1, {false, false, false}},
    };
    for (const Case& c : cases) {
        Store(keys::kKeys, c.keys);
        LoadAndStart();
        Game().SetWin(0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Sprite("WinKey" + std::to_string(i)), c.lit[i] ? kKeyHeld : kKeySlot)
                << c.keys << " keys, slot " << i;
        }
    }
}

TEST_F(GameManagerTest, ADoublePressOfNextLevelReloadsOnce) {
    LoadAndStart();
    Game().SetWin(0);
    Game().LoadNextLevel();
    Game().LoadNextLevel();
    // A restart is ignored too while the first load is still pending.
    Game().RestartLevel();
    EXPECT_TRUE(Game().IsLoadScene());
    // The second frame gives a reload queued behind the first the chance to raise builds_ above 2.
    Frame();
    Frame();
    EXPECT_EQ(builds_, 2);
    EXPECT_EQ(Stored(keys::kLevel), 1);
}

TEST_F(GameManagerTest, BackToMenuOpensTheChestRoomOnlyFromTheWinPanelWithThreeKeys) {
    struct Case {
        const char* name;
        bool won;
        int32_t keys;
        bool chests;
    };
    const Case cases[] = {
        {"win panel, 3 keys", true, 3, true},
        {"win panel, 2 keys", true, 2, false},
        {"win panel, no key", true, 0, false},
        {"in play, 3 keys", false, 3, false},
    };
    for (const Case& c : cases) {
        Store(keys::kKeys, c.keys);
        // Reset before the load, so that the load itself counts as build 1 of this case.
        builds_ = 0;
        LoadAndStart();
        if (c.won) {
            Game().SetWin(0);
        }
        Game().BackToMenu();
        // The marker goes at once in every case, even when the chest room opens instead of a
        // reload.
        EXPECT_EQ(Marker(), nullptr) << c.name;
        EXPECT_EQ(Showing("ChestRoom"), c.chests) << c.name;
        EXPECT_EQ(Game().IsLoadScene(), !c.chests) << c.name;
        Frame();
        Frame();
        if (c.chests) {
            // The room takes over: no reload until its own next-level button.
            EXPECT_EQ(builds_, 1) << c.name;
            EXPECT_TRUE(Showing("Win")) << c.name;
        } else {
            // Reloaded without the marker: the title screen waits, and a new marker is made.
            EXPECT_EQ(builds_, 2) << c.name;
            EXPECT_TRUE(Showing("Title")) << c.name;
            EXPECT_FALSE(Game().inGame) << c.name;
            EXPECT_NE(Marker(), nullptr) << c.name;
        }
    }
}

TEST_F(GameManagerTest, TheChestRoomsNextLevelLeadsToTheTitleScreen) {
    Store(keys::kKeys, 3);
    LoadAndStart();
    Game().SetWin(0);
    Game().BackToMenu();
    ASSERT_TRUE(Showing("ChestRoom"));
    Frame();
    // The same call skips the title when the marker exists; here BackToMenu has already removed
    // it, so the title comes back.
    Game().LoadNextLevel();
    Frame();
    EXPECT_EQ(builds_, 2);
    EXPECT_TRUE(Showing("Title"));
    EXPECT_FALSE(Showing("ChestRoom"));
}

TEST_F(GameManagerTest, VibrationSwitchPulsesOnlyWhenSwitchedOn) {
    Store(keys::kVibration, 1);
    Load();
    EXPECT_TRUE(Game().GetVibration());
    EXPECT_TRUE(Showing("VibrationOn"));
    EXPECT_FALSE(Showing("VibrationOff"));

    Game().SetVibration();
    EXPECT_FALSE(Game().GetVibration());
    EXPECT_EQ(Stored(keys::kVibration), 0);
    EXPECT_FALSE(Showing("VibrationOn"));
    EXPECT_TRUE(Showing("VibrationOff"));
    EXPECT_EQ(t_.Haptics().ShortCount(), 0);

    // Only this second press pulses, since it is the one that leaves vibration on.
    Game().SetVibration();
    EXPECT_TRUE(Game().GetVibration());
    EXPECT_EQ(Stored(keys::kVibration), 1);
    EXPECT_TRUE(Showing("VibrationOn"));
    EXPECT_FALSE(Showing("VibrationOff"));
    EXPECT_EQ(t_.Haptics().ShortCount(), 1);
}

TEST_F(GameManagerTest, VibrationPicturesFollowTheStoreOnCreation) {
    Store(keys::kVibration, 0);
    Load();
    EXPECT_FALSE(Showing("VibrationOn"));
    EXPECT_TRUE(Showing("VibrationOff"));
}

TEST_F(GameManagerTest, TheGatePassesPulsesOnlyWhileVibrationIsOn) {
    struct Case {
        int32_t stored;
        int pulses;
    };
    // A stored 2 passes this gate, although coin arrivals pulse only for exactly 1.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{2, 1}}) {
        Store(keys::kVibration, c.stored);
        Load();
        const int before = t_.Haptics().PopCount();
        Game().PulseIfVibration(platform::HapticPulse::Pop);
        EXPECT_EQ(t_.Haptics().PopCount() - before, c.pulses) << c.stored;
    }
}

}  // namespace
}  // namespace flow_test
