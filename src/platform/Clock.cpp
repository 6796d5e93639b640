#include "platform/Clock.h"

namespace platform {

// Defined here so the vtable has one home instead of a copy in every user.
Clock::~Clock() = default;

}  // namespace platform
