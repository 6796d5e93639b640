#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"

namespace flow {

// The global sound switch. It lives for the whole launch (kept across scene loads, from the
// start-up scene); the setting is not stored, so each launch starts from the scene's
// isSoundEnable. Silent from its creation until UpdateMuteState.
class AudioManager : public platform::Component {
public:
    // The sound button's picture. It belongs to a game scene and is gone after a reload until
    // the next game scene sets it again; a dead picture is skipped.
    platform::Ref<platform::Image> muteImage;
    std::string soundOnSprite;
    std::string soundOffSprite;
    bool isSoundEnable = false;

    // Applies the current setting to the listener volume and the picture.
    void UpdateMuteState();
    // Toggles the setting; bound to the sound button.
    void ChangeMuteState();

protected:
    void OnCreate() override;

private:
    void Apply(bool soundOn);
};

}  // namespace flow
