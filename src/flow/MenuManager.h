#pragma once

#include "platform/Component.h"

namespace flow {

// The two buttons of a menu screen: play loads the scene named "Game", quit asks the platform
// to close the app.
class MenuManager : public platform::Component {
public:
    void TaskOnClickStart();
    void TaskOnClickQuit();

    static constexpr const char* kGameSceneName = "Game";
};

}  // namespace flow
