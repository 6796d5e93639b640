#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class ParticleSystem;
}

namespace feedback {

// Tints a group of particle systems as one: the drop burst takes the colour of its slice.
class ColorParticles : public platform::Component {
public:
    std::vector<platform::Ref<platform::ParticleSystem>> particles;

    // Gives every listed system, in order, this one constant start colour (replacing whatever
    // colour the template set). Systems that are gone are skipped.
    void ChangeColor(platform::Color newColor);
};

}  // namespace feedback
