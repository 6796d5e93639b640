#include "platform/ui/Button.h"

namespace platform {

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled() || !onClick) {
        return false;
    }
    // The operation may rebind this very button; run a copy so it is not destroyed mid-call.
    const std::function<void()> operation = onClick;
    operation();
    return true;
}

}  // namespace platform
