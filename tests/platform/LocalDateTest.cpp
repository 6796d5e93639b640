/*
 * Checks date arithmetic, ordering and text conversion against hand-worked tables and against each
 * other. Expected day counts run through DaysBetween and back through AddDays, and text goes out
 * through DateToText and returns through ParseDate, so a one-sided error breaks the round trip.
 * IsValid serves as the independent calendar rule for the day-by-day walk.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/LocalDate.h"

namespace platform {
namespace {

// Builds trace labels without DateToText, so a failure in the tested writer cannot garble its own
// report. Nothing is padded: 4 March 2026 gives 2026-3-4.
std::string Text(Date d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

TEST(LocalDateDaysBetween, CountsWholeDaysAcrossTheCalendar) {
    struct Case {
        Date from;
        Date to;
        int days;
    };
    // 1970 to 2000 is 30 * 365 + 7 leap days = 10957, and 400 years are 400 * 365 + 97 = 146097.
    // 1900 and 2100 have no 29 February, 2000 has one.
    const Case cases[] = {
        {{2026, 3, 14}, {2026, 3, 14}, 0},    {{2026, 3, 14}, {2026, 3, 15}, 1},
        {{2026, 1, 31}, {2026, 2, 1}, 1},     {{2026, 4, 30}, {2026, 5, 1}, 1},
        {{2026, 2, 28}, {2026, 3, 1}, 1},     {{2024, 2, 28}, {2024, 3, 1}, 2},
        {{2024, 2, 29}, {2024, 3, 1}, 1},     {{2000, 2, 28}, {2000, 3, 1}, 2},
        {{1900, 2, 28}, {1900, 3, 1}, 1},     {{2100, 2, 28}, {2100, 3, 1}, 1},
        {{2025, 12, 31}, {2026, 1, 1}, 1},    {{2026, 1, 1}, {2027, 1, 1}, 365},
        {{2024, 1, 1}, {2025, 1, 1}, 366},    {{2026, 3, 15}, {2026, 3, 14}, -1},
        {{2026, 1, 1}, {2025, 12, 25}, -7},   {{1970, 1, 1}, {2000, 1, 1}, 10957},
        {{1, 1, 1}, {9999, 12, 31}, 3652058}, {{2000, 1, 1}, {1600, 1, 1}, -146097},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from) + " to " + Text(c.to));
        EXPECT_EQ(DaysBetween(c.from, c.to), c.days);
        EXPECT_EQ(DaysBetween(c.to, c.from), -c.days);
        EXPECT_EQ(AddDays(c.from, c.days), c.to);
        EXPECT_EQ(AddDays(c.to, -c.days), c.from);
    }
}

TEST(LocalDateAddDays, WalksEveryDayOfALeapCycleInOrder) {
    // One day at a time over four years, checking each step against the calendar rules.
    Date d{2023, 1, 1};
    // Runs 1464 steps over four years of 1461 days, hence the end three days past 1 January 2027.
    for (int i = 0; i < 4 * 366; ++i) {
        const Date next = AddDays(d, 1);
        ASSERT_TRUE(IsValid(next)) << Text(next);
        ASSERT_LT(d, next);
        ASSERT_EQ(DaysBetween(d, next), 1);
        const bool sameMonth =
            next.year == d.year && next.month == d.month && next.day == d.day + 1;
        // A jump to day 1 counts only when the old month has no further day: after 2024-02-28 the
        // 29th is still valid, so March would fail.
        const bool newMonth = next.day == 1 && !IsValid({d.year, d.month, d.day + 1});
        ASSERT_TRUE(sameMonth || newMonth) << Text(d) << " -> " << Text(next);
        ASSERT_EQ(AddDays(next, -1), d);
        d = next;
    }
    EXPECT_EQ(d, (Date{2027, 1, 4}));
}

TEST(LocalDateCompare, OrdersByYearThenMonthThenDay) {
    // The extra parentheses stop the macro from splitting the braces at their commas.
    EXPECT_LT((Date{2025, 12, 31}), (Date{2026, 1, 1}));
    EXPECT_LT((Date{2026, 1, 31}), (Date{2026, 2, 1}));
    EXPECT_LT((Date{2026, 2, 1}), (Date{2026, 2, 2}));
    EXPECT_EQ((Date{2026, 2, 1}), (Date{2026, 2, 1}));
    EXPECT_NE((Date{2026, 2, 1}), (Date{2026, 1, 2}));
    EXPECT_GE((Date{2026, 2, 1}), (Date{2026, 2, 1}));
}

TEST(LocalDateText, WritesIsoAndReadsItBack) {
    struct Case {
        Date date;
        const char* text;
    };
    const Case cases[] = {{{2026, 3, 4}, "2026-03-04"},
                          {{1, 1, 1}, "0001-01-01"},
                          {{9999, 12, 31}, "9999-12-31"},
                          {{2024, 2, 29}, "2024-02-29"},
                          {{2000, 2, 29}, "2000-02-29"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateToText(c.date), c.text);
        // Starts from an unrelated date, so a parser that reports success without writing is
        // caught.
        Date parsed{1999, 9, 9};
        ASSERT_TRUE(ParseDate(c.text, parsed));
        EXPECT_EQ(parsed, c.date);
    }
}

TEST(LocalDateText, RejectsAnythingButAValidIsoDate) {
    const char* rejected[] = {
        "",           "2026-02-30", "2026-13-01",  "2026-00-10",  "2026-01-00",
        "2026-1-1x",  "2026-1-1",   "99999-01-01", " 2026-01-01", "2026-01-01 ",
        "2026/01/01", "2026-01-32", "0000-01-01",  "1900-02-29",  "2026-04-31",
        "+026-01-01", "2026-+1-01", "2026-01-1\n", "20260101",    "2026-01-01T00:00"};
    for (const char* text : rejected) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        Date out{2020, 5, 6};
        EXPECT_FALSE(ParseDate(text, out));
        // A failed parse must leave the caller's date as it was.
        EXPECT_EQ(out, (Date{2020, 5, 6}));
    }
    // An embedded NUL must not end the text early.
    Date out{2020, 5, 6};
    // The explicit length 10 keeps the NUL in the view; a plain C string would end after nine
    // characters.
    EXPECT_FALSE(ParseDate(std::string_view("2026-01-0\0", 10), out));
}

TEST(LocalDateText, InvalidDatesWriteTextThatDoesNotParse) {
    const Date invalid[] = {{0, 1, 1}, {10000, 1, 1}, {-5, 1, 1}, {2026, 13, 1}, {2026, 2, 29}};
    for (const Date d : invalid) {
        SCOPED_TRACE(Text(d));
        EXPECT_FALSE(IsValid(d));
        Date out{2020, 5, 6};
        EXPECT_FALSE(ParseDate(DateToText(d), out));
    }
}

}  // namespace
}  // namespace platform
