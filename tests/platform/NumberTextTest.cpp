/*
 * Checks that integers and floats turn into the same fixed text on any machine. One table of
 * floats is run through both the string and the buffer form of FloatToText, first in the default
 * locale and then under locales with other decimal separators. The numeric locale is shared by the
 * whole process, so it is put back after each one.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/NumberText.h"

namespace platform {
namespace {

TEST(NumberTextInt, WritesPlainDecimal) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // INT64_MIN has no positive counterpart, so a writer that negates first would overflow on it.
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {-7, "-7"},
                          {1234567, "1234567"},
                          {1000000, "1000000"},
                          {INT64_MAX, "9223372036854775807"},
                          {INT64_MIN, "-9223372036854775808"}};
    for (const Case& c : cases) {
        EXPECT_EQ(IntToText(c.value), c.text);
    }
}

struct FloatCase {
    float value;
    const char* text;
};

// Seven significant digits are kept: 1234567 stays plain, while 12345678 needs eight and becomes
// 1.234568E+07. On the small side 0.0001 is plain and 0.00001 switches to an exponent. Negative
// zero loses its sign.
const FloatCase kFloatCases[] = {
    {0.0f, "0"},
    {-0.0f, "0"},
    {1.0f, "1"},
    {1.1f, "1.1"},
    {1.3f, "1.3"},
    {1.4f, "1.4"},
    {2.5f, "2.5"},
    {0.1f + 0.2f, "0.3"},
    {-0.5f, "-0.5"},
    {100.0f, "100"},
    {0.25f, "0.25"},
    {3.14159265f, "3.141593"},
    {1234567.0f, "1234567"},
    {9999999.0f, "9999999"},
    {12345678.0f, "1.234568E+07"},
    {-12345678.0f, "-1.234568E+07"},
    {1e10f, "1E+10"},
    {0.0001f, "0.0001"},
    {0.00001f, "1E-05"},
    {0.000123456f, "0.000123456"},
    {std::numeric_limits<float>::max(), "3.402823E+38"},
    {-std::numeric_limits<float>::denorm_min(), "-1.401298E-45"},
    {std::numeric_limits<float>::infinity(), "Infinity"},
    {-std::numeric_limits<float>::infinity(), "-Infinity"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
};

void ExpectFloatCases() {
    for (const FloatCase& c : kFloatCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToText(c.value), c.text);
        char buf[kFloatTextCapacity];
        const std::size_t length = FloatToText(c.value, buf, sizeof buf);
        EXPECT_EQ(std::string(buf), c.text);
        // The returned length leaves out the terminating NUL.
        EXPECT_EQ(length, std::string(c.text).size());
    }
}

TEST(NumberTextFloat, WritesUpToSevenDigitsWithoutTrailingZeros) {
    ExpectFloatCases();
}

TEST(NumberTextFloat, WritesNothingIntoABufferThatMightBeTooSmall) {
    // One byte under the required capacity is refused even though "1.5" would fit; the buffer then
    // holds an empty string.
    char buf[kFloatTextCapacity - 1] = {'x', 'x'};
    EXPECT_EQ(FloatToText(1.5f, buf, sizeof buf), 0U);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(FloatToText(1.5f, nullptr, 0), 0U);
}

// Restores the C locale however the test ends.
class NumericLocale {
public:
    // setlocale returns null for a locale that is not installed and changes nothing.
    explicit NumericLocale(const char* name)
        : active_(std::setlocale(LC_NUMERIC, name) != nullptr) {}
    ~NumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
    // A copy's destructor would reset the locale while the first object still needs it.
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    bool Active() const { return active_; }

private:
    bool active_;
};

TEST(NumberTextFloat, UsesADotWhateverTheLocaleSays) {
    // A comma, and a separator that takes two bytes in UTF-8 (U+066B).
    const char* locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "ps_AF.UTF-8"};
    int tried = 0;
    for (const char* name : locales) {
        // Lives for one pass, so the C locale is back before the next name, also after continue.
        const NumericLocale locale(name);
        if (!locale.Active()) {
            continue;
        }
        SCOPED_TRACE(name);
        ++tried;
        ExpectFloatCases();
    }
    // A skip would pass silently on every machine that lacks them, CI included.
    EXPECT_GT(tried, 0) << "none of the test locales is installed (de_DE, fr_FR, ps_AF); "
                           "scripts/install-deps.sh generates de_DE.UTF-8 and ps_AF.UTF-8";
}

}  // namespace
}  // namespace platform
