/*
 * Does calendar arithmetic by turning a date into a day number and back, so month lengths and leap
 * days need no loops. Differences subtract two day numbers; shifting a date adds to one and
 * converts back. Neither path validates its input, whereas parsing text ends with the validity
 * check, which has its own month table. No state is kept between calls.
 */
#include "platform/LocalDate.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace platform {
namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01, counting in eras of 400 years that start on 1 March, so the leap day
// falls at the end of each counted year.
int64_t DaysFromCivil(Date date) {
    const int64_t y = static_cast<int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and yearOfEra 399, not era 0 and -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t shiftedMonth = date.month > 2 ? date.month - 3 : date.month + 9;
    // Yields the days before a month counted from March: April (1) gives 155 / 5 = 31, May (2)
    // gives 308 / 5 = 61.
    const int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + date.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would reach 400.
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

// Has no overflow check and reads empty text as 0, so it relies on ParseDate passing two or four
// characters.
bool ReadDigits(std::string_view text, int& out) {
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

bool IsValid(Date date) {
    // The month is checked before DaysInMonth uses it as an array index.
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
           date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

int DaysBetween(Date from, Date to) {
    // Only dates far outside IsValid's years are this far apart.
    return static_cast<int>(std::clamp<int64_t>(DaysFromCivil(to) - DaysFromCivil(from),
                                                std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

Date AddDays(Date date, int days) {
    return CivilFromDays(DaysFromCivil(date) + days);
}

std::string DateToText(Date date) {
    // Wide enough for any three ints, so an invalid date is never cut short into valid text.
    char buf[40];
    const int length =
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return std::string(buf, static_cast<std::size_t>(length));
}

bool ParseDate(std::string_view text, Date& out) {
    // The length test comes first because the indexing and substr calls below depend on it.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    Date parsed;
    if (!ReadDigits(text.substr(0, 4), parsed.year) ||
        !ReadDigits(text.substr(5, 2), parsed.month) ||
        !ReadDigits(text.substr(8, 2), parsed.day) || !IsValid(parsed)) {
        return false;
    }
    out = parsed;
    return true;
}

}  // namespace platform
