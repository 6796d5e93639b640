#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace platform {

// A calendar day (proleptic Gregorian), meaning local midnight of that day wherever the player
// is: no time of day, no time zone. Compares in calendar order.
struct Date {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the length of the month

    constexpr auto operator<=>(const Date&) const = default;
};

// Year 1 to 9999, month 1 to 12, and a day that exists in that month.
bool IsValid(Date date);

// Whole days from `from` to `to`: positive when `to` is later, 0 on the same day; held at the
// ends of the int range for dates too far apart.
int DaysBetween(Date from, Date to);

// The day `days` after `date` (before it for negative days). The result is not range-checked,
// so it can fall outside the years IsValid accepts.
Date AddDays(Date date, int days);

// "YYYY-MM-DD", which ParseDate reads back as the same day under any locale. A date that is not
// IsValid gives text that ParseDate rejects.
std::string DateToText(Date date);

// Reads exactly "YYYY-MM-DD" (four, two and two digits, nothing before or after) naming a valid
// day. On failure returns false and leaves `out` as it was, so a caller can keep its default.
bool ParseDate(std::string_view text, Date& out);

}  // namespace platform
