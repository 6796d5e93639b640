#pragma once

#include "platform/Haptics.h"

namespace platform::web {

// Pulses through the browser's vibration call where the device and the browser have one (most
// Android phones); elsewhere, desktop browsers and iOS among them, a pulse does nothing.
class WebHaptics : public Haptics {
public:
    void Pulse(HapticPulse pulse) override;
};

}  // namespace platform::web
