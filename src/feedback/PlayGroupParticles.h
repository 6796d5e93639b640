#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace feedback {

// Several particle systems played and stopped as one effect (the boost trail, the dash bursts).
class PlayGroupParticles : public platform::Component {
public:
    std::vector<platform::Ref<platform::ParticleSystem>> particles;

    // Starts every system in order, each with its child systems; each call is a new burst.
    void PlayParticles();
    // Ends emission of every system and its children; particles alive finish their lifetime.
    void StopParticles();
};

}  // namespace feedback
