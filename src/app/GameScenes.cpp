#include "app/GameScenes.h"

#include "platform/World.h"

namespace app {

void RegisterGameScenes(platform::Engine& engine) {
    // The authored scenes replace this empty start-up scene as they land.
    engine.RegisterScene("Startup", [](platform::World&) {});
}

}  // namespace app
