/*
 * Reports which panels show, whether play is on, the stored progress and the reward icons in
 * flight. The panels are reached through the game manager and, for two of them, the level manager
 * it refers to, so without a game manager all five read false. The stored values come from the
 * runner's store instead and are written whatever the scene.
 */
#include "app/FlowState.h"

#include <vector>

#include "app/JsonWriter.h"
#include "feedback/CoinExplosionBehaviour.h"
#include "feedback/KeyExplosionBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "platform/World.h"
#include "rewards/ChestManager.h"
#include "rewards/DailyRewardManager.h"

namespace app {

namespace {

// Null counts as not showing, so unset references can be passed straight in.
bool Showing(const platform::Component* component) {
    return component && component->Object().ActiveInHierarchy();
}

template <class T>
int CountInWorld(platform::World& world) {
    std::vector<platform::SceneObject*> roots;
    world.Roots(roots);
    // One vector serves all roots, so the total relies on GetComponentsInChildren adding to it
    // rather than clearing it.
    std::vector<T*> found;
    for (platform::SceneObject* root : roots) {
        root->GetComponentsInChildren<T>(found);
    }
    return static_cast<int>(found.size());
}

// Selects ReadText over ReadInt. Another text value added to kAll must be named here too, or it
// would be read as an integer.
bool IsTextKey(std::string_view key) {
    return key == flow::keys::kFirstDateReward || key == flow::keys::kLastDateReward;
}

}  // namespace

void AppendFlowState(JsonWriter& json, HeadlessRunner& runner) {
    platform::World& world = runner.Engine().GetWorld();
    const flow::GameManager* game = world.FindInstance<flow::GameManager>();
    const flow::LevelManager* level = game ? game->levelManager.Get() : nullptr;

    json.Key("panels").BeginObject();
    json.Key("title").Bool(game && Showing(game->canvasTitleScreen.Get()));
    json.Key("win").Bool(game && Showing(game->imageWin.Get()));
    json.Key("chests").Bool(game && Showing(game->chestManager.Get()));
    json.Key("calendar").Bool(level && Showing(level->dailyReward.Get()));
    json.Key("blocker").Bool(level && Showing(level->imgblockInput.Get()));
    json.EndObject();

    json.Key("inGame").Bool(game && game->inGame);

    json.Key("store").BeginObject();
    for (std::string_view key : flow::keys::kAll) {
        json.Key(key);
        if (IsTextKey(key)) {
            json.String(runner.Store().ReadText(key));
        } else {
            json.Int(runner.Store().ReadInt(key));
        }
    }
    json.EndObject();

    json.Key("flying").BeginObject();
    json.Key("coins").Int(CountInWorld<feedback::CoinExplosionBehaviour>(world));
    json.Key("keys").Int(CountInWorld<feedback::KeyExplosionBehaviour>(world));
    json.EndObject();
}

}  // namespace app
