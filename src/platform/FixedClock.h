#pragma once

#include "platform/Clock.h"

namespace platform {

// A clock that says whatever day it was told, for tests and reproducible headless runs.
class FixedClock : public Clock {
public:
    explicit FixedClock(Date today) : today_(today) {}

    Date Today() const override { return today_; }
    void Set(Date today) { today_ = today; }
    // Moves the date on by `days` (back for negative), as a player coming back later would.
    void AdvanceDays(int days) { today_ = AddDays(today_, days); }

private:
    Date today_;
};

}  // namespace platform
