/*
 * Writes one start colour into each particle system of a list, passing over empty references.
 */
#include "feedback/ColorParticles.h"

#include "platform/render/ParticleSystem.h"

namespace feedback {

void ColorParticles::ChangeColor(platform::Color newColor) {
    for (const platform::Ref<platform::ParticleSystem>& system : particles) {
        if (system) {
            system->startColor = newColor;
        }
    }
}

}  // namespace feedback
