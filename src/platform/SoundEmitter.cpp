#include "platform/SoundEmitter.h"

namespace platform {

void SoundEmitter::OnCreate() {
    if (playOnCreate) {
        Play();
    }
}

}  // namespace platform
