#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace platform {

// A short sound played from this object. Data only: the host notices each Play and has its
// audio output play the named sound at the global volume (Engine::AudioVolume), from the sounds
// the game handed it; a name they lack plays their fallback. Headless runs count the plays.
class SoundEmitter : public Component {
public:
    std::string sound;
    // Plays once when the object is first active, so a template that carries a sound makes it
    // when it is created.
    bool playOnCreate = true;

    void Play() { ++playCount_; }
    // Counts Play calls, so the backend starts the sound once for each.
    unsigned PlayCount() const { return playCount_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    unsigned playCount_ = 0;
    uint32_t registrySlot_ = ComponentRegistry<SoundEmitter>::kNoSlot;
};

}  // namespace platform
