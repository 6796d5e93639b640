/*
 * Both calls walk the same list in order and skip empty references, so one lost system does not
 * keep the others from responding.
 */
#include "feedback/PlayGroupParticles.h"

namespace feedback {

void PlayGroupParticles::PlayParticles() {
    for (const platform::Ref<platform::ParticleSystem>& system : particles) {
        if (system) {
            system->Play(true);
        }
    }
}

void PlayGroupParticles::StopParticles() {
    for (const platform::Ref<platform::ParticleSystem>& system : particles) {
        if (system) {
            system->Stop(true);
        }
    }
}

}  // namespace feedback
