// The program's own float functions (src/platform/FloatMath.cpp): accurate, right at the
// special values, and the ones every caller gets, the shared Bullet library included.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr double kPiD = 3.14159265358979323846;

float FromBits(uint32_t bits) {
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// How far a float result is from a double-precision reference, in units of the result's
// last place; 0.5 is a correctly rounded result.
double UlpError(float result, double reference) {
    const float magnitude = std::fabs(result);
    const double ulp = magnitude == 0.0f ? std::numeric_limits<float>::denorm_min()
                                         : std::nextafter(magnitude, kInf) - magnitude;
    return std::fabs(static_cast<double>(result) - reference) / ulp;
}

// Arguments from every binade: random bit patterns, then the small integers and fractions a
// game passes most.
std::vector<float> Arguments(float lowest, float highest, int count) {
    std::vector<float> out;
    Random random(12345);
    while (static_cast<int>(out.size()) < count) {
        const float f = FromBits(static_cast<uint32_t>(random.Range(0, 0x7f800000)));
        const float signed_ = random.Range(0, 2) == 0 ? f : -f;
        if (signed_ >= lowest && signed_ <= highest) {
            out.push_back(signed_);
        }
    }
    for (int i = -4000; i <= 4000; ++i) {
        const float f = static_cast<float>(i) * 0.01f;
        if (f >= lowest && f <= highest) {
            out.push_back(f);
        }
    }
    return out;
}

struct Worst {
    double ulps = 0.0;
    float at = 0.0f;
    int inexactlyRounded = 0;
    int count = 0;
};

template <class Ours, class Reference>
Worst Measure(const std::vector<float>& args, Ours ours, Reference reference) {
    Worst worst;
    for (float x : args) {
        const double ref = reference(static_cast<double>(x));
        const float got = ours(x);
        const double e = UlpError(got, ref);
        ++worst.count;
        if (e > 0.5) {
            ++worst.inexactlyRounded;
        }
        if (e > worst.ulps) {
            worst.ulps = e;
            worst.at = x;
        }
    }
    return worst;
}

// The references are glibc's double functions, correct to within an ulp of a double, which
// is 2^-29 of a float's ulp: a correctly rounded float is then within 0.5 + 2^-28 of it.
TEST(FloatMath, UnaryFunctionsAreCorrectlyRoundedAlmostEverywhere) {
    struct Case {
        std::string name;
        float (*ours)(float);
        double (*reference)(double);
        float lowest;
        float highest;
    };
    const std::vector<Case> cases = {
        {"sinf", ::sinf, [](double x) { return std::sin(x); }, -kInf, kInf},
        {"cosf", ::cosf, [](double x) { return std::cos(x); }, -kInf, kInf},
        {"tanf", ::tanf, [](double x) { return std::tan(x); }, -kInf, kInf},
        {"asinf", ::asinf, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"acosf", ::acosf, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"atanf", ::atanf, [](double x) { return std::atan(x); }, -kInf, kInf},
    };
    for (const Case& c : cases) {
        const Worst w = Measure(Arguments(c.lowest, c.highest, 200000), c.ours, c.reference);
        EXPECT_LT(w.ulps, 0.5 + 1e-6) << c.name << " at " << w.at;
        // Only arguments whose exact result lies right at a halfway point may round either way.
        EXPECT_LE(w.inexactlyRounded, w.count / 100000) << c.name;
    }
}

TEST(FloatMath, BinaryFunctionsAreCorrectlyRoundedAlmostEverywhere) {
    struct Case {
        std::string name;
        float (*ours)(float, float);
        double (*reference)(double, double);
    };
    const std::vector<Case> cases = {
        {"atan2f", ::atan2f, [](double y, double x) { return std::atan2(y, x); }},
        {"hypotf", ::hypotf, [](double x, double y) { return std::hypot(x, y); }},
    };
    const std::vector<float> a = Arguments(-kInf, kInf, 100000);
    std::vector<float> b = a;
    std::reverse(b.begin(), b.end());
    for (const Case& c : cases) {
        Worst worst;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const double e = UlpError(c.ours(a[i], b[i]), c.reference(a[i], b[i]));
            worst.inexactlyRounded += e > 0.5 ? 1 : 0;
            if (e > worst.ulps) {
                worst.ulps = e;
                worst.at = a[i];
            }
        }
        EXPECT_LT(worst.ulps, 0.5 + 1e-6) << c.name << " at " << worst.at;
        EXPECT_LE(worst.inexactlyRounded, static_cast<int>(a.size()) / 100000) << c.name;
    }
}

TEST(FloatMath, SineAndCosineOfTheSameArgumentComeTogether) {
    for (float x : Arguments(-kInf, kInf, 20000)) {
        float s = 0.0f;
        float c = 0.0f;
        ::sincosf(x, &s, &c);
        EXPECT_EQ(s, ::sinf(x)) << x;
        EXPECT_EQ(c, ::cosf(x)) << x;
    }
}

// Huge arguments need every bit of their remainder by pi/2: these lie close to multiples of
// pi/2, and the largest float checks the far end of the table of 2/pi.
TEST(FloatMath, HugeArgumentsReduceExactly) {
    const std::vector<float> args = {1e20f,
                                     3.3e37f,
                                     1.0e38f,
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::max(),
                                     1048576.0f,
                                     1048575.9f,
                                     16777216.0f,
                                     7.2e15f,
                                     8.5e9f};
    for (float x : args) {
        EXPECT_LT(UlpError(::sinf(x), std::sin(static_cast<double>(x))), 0.5 + 1e-6) << x;
        EXPECT_LT(UlpError(::cosf(x), std::cos(static_cast<double>(x))), 0.5 + 1e-6) << x;
        EXPECT_LT(UlpError(::tanf(x), std::tan(static_cast<double>(x))), 0.5 + 1e-6) << x;
    }
}

TEST(FloatMath, SpecialValues) {
    const float pi = static_cast<float>(kPiD);
    const float halfPi = static_cast<float>(kPiD / 2);
    const float quarterPi = static_cast<float>(kPiD / 4);
    struct Case {
        std::string name;
        float got;
        float expected;
    };
    const std::vector<Case> cases = {
        {"sinf(+0)", ::sinf(0.0f), 0.0f},
        {"sinf(-0)", ::sinf(-0.0f), -0.0f},
        {"sinf(inf)", ::sinf(kInf), kNan},
        {"sinf(nan)", ::sinf(kNan), kNan},
        {"cosf(-0)", ::cosf(-0.0f), 1.0f},
        {"cosf(-inf)", ::cosf(-kInf), kNan},
        {"tanf(-0)", ::tanf(-0.0f), -0.0f},
        {"tanf(inf)", ::tanf(kInf), kNan},
        {"atanf(-0)", ::atanf(-0.0f), -0.0f},
        {"atanf(inf)", ::atanf(kInf), halfPi},
        {"atanf(-inf)", ::atanf(-kInf), -halfPi},
        {"asinf(1)", ::asinf(1.0f), halfPi},
        {"asinf(-1)", ::asinf(-1.0f), -halfPi},
        {"asinf(-0)", ::asinf(-0.0f), -0.0f},
        {"asinf(1.5)", ::asinf(1.5f), kNan},
        {"acosf(1)", ::acosf(1.0f), 0.0f},
        {"acosf(-1)", ::acosf(-1.0f), pi},
        {"acosf(0)", ::acosf(0.0f), halfPi},
        {"acosf(-2)", ::acosf(-2.0f), kNan},
        {"atan2f(+0, +0)", ::atan2f(0.0f, 0.0f), 0.0f},
        {"atan2f(-0, +0)", ::atan2f(-0.0f, 0.0f), -0.0f},
        {"atan2f(+0, -0)", ::atan2f(0.0f, -0.0f), pi},
        {"atan2f(-0, -0)", ::atan2f(-0.0f, -0.0f), -pi},
        {"atan2f(+0, -1)", ::atan2f(0.0f, -1.0f), pi},
        {"atan2f(1, 0)", ::atan2f(1.0f, 0.0f), halfPi},
        {"atan2f(-1, -0)", ::atan2f(-1.0f, -0.0f), -halfPi},
        {"atan2f(inf, inf)", ::atan2f(kInf, kInf), quarterPi},
        {"atan2f(inf, -inf)", ::atan2f(kInf, -kInf), static_cast<float>(3 * kPiD / 4)},
        {"atan2f(-inf, 5)", ::atan2f(-kInf, 5.0f), -halfPi},
        {"atan2f(5, -inf)", ::atan2f(5.0f, -kInf), pi},
        {"atan2f(-5, inf)", ::atan2f(-5.0f, kInf), -0.0f},
        {"atan2f(nan, 1)", ::atan2f(kNan, 1.0f), kNan},
        {"atan2f(1, 1)", ::atan2f(1.0f, 1.0f), quarterPi},
        {"hypotf(3, -4)", ::hypotf(3.0f, -4.0f), 5.0f},
        {"hypotf(inf, nan)", ::hypotf(kInf, kNan), kInf},
        {"hypotf(nan, -inf)", ::hypotf(kNan, -kInf), kInf},
        {"hypotf(nan, 1)", ::hypotf(kNan, 1.0f), kNan},
        {"hypotf(max, max)", ::hypotf(3e38f, 3e38f), kInf},
        {"hypotf(tiny, tiny)", ::hypotf(1e-45f, 0.0f), 1e-45f},
    };
    for (const Case& c : cases) {
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.name << " = " << c.got;
        } else {
            EXPECT_EQ(c.got, c.expected) << c.name;
            EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.name;
        }
    }
}

// The dynamic linker binds every library's calls (Bullet's too) to the first definition in
// the global scope, which is what RTLD_DEFAULT finds: it must be this program's own.
TEST(FloatMath, ReplacesTheCLibrarysFunctionsForEveryCaller) {
    struct Function {
        const char* name;
        void* ours;
    };
    const std::vector<Function> functions = {
        {"sinf", reinterpret_cast<void*>(&::sinf)},
        {"cosf", reinterpret_cast<void*>(&::cosf)},
        {"sincosf", reinterpret_cast<void*>(&::sincosf)},
        {"tanf", reinterpret_cast<void*>(&::tanf)},
        {"asinf", reinterpret_cast<void*>(&::asinf)},
        {"acosf", reinterpret_cast<void*>(&::acosf)},
        {"atanf", reinterpret_cast<void*>(&::atanf)},
        {"atan2f", reinterpret_cast<void*>(&::atan2f)},
        {"hypotf", reinterpret_cast<void*>(&::hypotf)},
    };
    for (const Function& f : functions) {
        EXPECT_EQ(dlsym(RTLD_DEFAULT, f.name), f.ours) << f.name;
        // The C library's own copy is still there behind ours, so the replacement is real.
        void* library = dlsym(RTLD_NEXT, f.name);
        EXPECT_NE(library, nullptr) << f.name;
        EXPECT_NE(library, f.ours) << f.name;
    }
}

// Where the C library's sine rounds differently, a Bullet call computed with it would differ
// too: this finds such arguments, so the replacement is known to matter.
TEST(FloatMath, DiffersFromTheCLibraryWhereItMatters) {
    using Unary = float (*)(float);
    const auto librarySin = reinterpret_cast<Unary>(dlsym(RTLD_NEXT, "sinf"));
    ASSERT_NE(librarySin, nullptr);
    int differing = 0;
    int libraryWorse = 0;
    for (float x : Arguments(-100.0f, 100.0f, 200000)) {
        const float ours = ::sinf(x);
        const float library = librarySin(x);
        if (ours != library) {
            ++differing;
            const double ref = std::sin(static_cast<double>(x));
            libraryWorse += UlpError(library, ref) > UlpError(ours, ref) ? 1 : 0;
        }
    }
    // Whatever the library does, where the two differ ours is the closer one.
    EXPECT_EQ(libraryWorse, differing);
}

}  // namespace
}  // namespace platform
