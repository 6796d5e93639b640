#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace platform {

// A short sound played from this object. Data only: the audio backend notices each Play and
// mixes the named sound at the global volume (Engine::AudioVolume); with no audio device, the
// headless runner counts the plays. Names of the sounds our code synthesises: "pop", "blip",
// "click", "chime", "coin", "key", "whoosh", "thud", "praise", "win", "chest", "fail". An
// unknown name plays "blip".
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
