#pragma once

#include "platform/Component.h"

namespace flow {

// The start-up scene's one job: before its first frame it switches vibration and the tutorial
// hands on for this launch and requests the next scene in build order, the game scene. It
// requests it once, however often its step runs.
class LoadingManager : public platform::Component {
public:
    bool IsLoading() const { return isLoading_; }

protected:
    void OnFirstFrame() override;

private:
    bool isLoading_ = false;
};

}  // namespace flow
