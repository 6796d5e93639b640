#pragma once

#include "platform/Clock.h"

namespace platform {

// The device's date in its local time zone; 1970-01-01 in the unheard-of case that the system
// cannot convert the current time.
class SystemClock : public Clock {
public:
    Date Today() const override;
};

}  // namespace platform
