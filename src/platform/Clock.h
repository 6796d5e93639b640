#pragma once

#include "platform/LocalDate.h"

namespace platform {

// Where the game learns what day it is, behind an interface so that tests and headless runs
// can pin the date (FixedClock) and replay day-based rewards.
class Clock {
public:
    virtual ~Clock();
    // The player's local calendar date, read fresh on each call: it changes at local midnight.
    virtual Date Today() const = 0;
};

}  // namespace platform
