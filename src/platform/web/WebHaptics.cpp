#include "platform/web/WebHaptics.h"

#include <emscripten/html5.h>

namespace platform::web {

void WebHaptics::Pulse(HapticPulse pulse) {
    // Fails quietly where the page may not vibrate: the game goes on as on a desktop.
    emscripten_vibrate(PulseMilliseconds(pulse));
}

}  // namespace platform::web
