// The float functions whose results differ by an ulp between C libraries (glibc natively,
// musl in the browser build), defined here once for every build. A function defined in the
// program replaces the C library's everywhere, Debian's shared Bullet included, so the same
// seed plays the same level bit for bit on the desktop and in the browser.
//
// Each is evaluated in double precision with only the operations IEEE 754 rounds exactly
// (+, -, *, / and sqrt, never fused) and rounded to float once at the end, so every platform
// gets the same result: the correctly rounded one except where the exact value lies within
// about 2^-50 of a halfway point between two floats.
//
// This file includes no math header: the C library's declarations of these functions differ
// in their noexcept and throw() markings between libraries, and the compiler's builtins below
// (absolute value, square root, classification) are exact on every platform.
#include <cstdint>
#include <cstring>

namespace {

double Abs(double x) {
    return __builtin_fabs(x);
}
double Sqrt(double x) {
    return __builtin_sqrt(x);
}
bool IsNan(float x) {
    return __builtin_isnan(x);
}
bool IsInf(float x) {
    return __builtin_isinf(x);
}
bool IsFinite(float x) {
    return __builtin_isfinite(x);
}
bool SignBit(float x) {
    return __builtin_signbit(x);
}
float QuietNan() {
    return __builtin_nanf("");
}
float Infinity() {
    return __builtin_inff();
}

constexpr double kPi = 3.141592653589793116;      // 0x1.921fb54442d18p+1
constexpr double kHalfPi = 1.570796326794896558;  // 0x1.921fb54442d18p+0
constexpr double kQuarterPi = 0.7853981633974482790;
constexpr double kTwoOverPi = 0.6366197723675813824;
// pi/2 as three doubles whose first two have 33 significant bits, so that their products by
// a quadrant count below 2^20 are exact.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
// Fraction bits of 2/pi, most significant first: enough for the exponent of the largest
// float plus 128 bits beyond the 24 of its significand.
constexpr uint32_t kTwoOverPiBits[] = {0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0,
                                       0xdb629599, 0x3c439041, 0xfe5163ab, 0xdebbc561};
constexpr double kReduceByCodyWaiteBelow = 0x1p20;

struct Reduced {
    double r;    // in about [-pi/4, pi/4]
    unsigned n;  // quadrant, mod 4
};

// The bits [top-63, top] of a little-endian multi-word integer, zeros beyond its ends.
uint64_t Bits64(const uint32_t* words, int count, int top) {
    uint64_t out = 0;
    for (int bit = top; bit > top - 64; --bit) {
        out <<= 1;
        if (bit >= 0 && bit < 32 * count) {
            out |= (words[bit / 32] >> (bit % 32)) & 1u;
        }
    }
    return out;
}

// x mod pi/2 for huge x: x times 2/pi in exact integer arithmetic, using only the bits of 2/pi
// that can reach the quadrant and the fraction (Payne and Hanek's method).
Reduced ReduceLarge(float x) {
    uint32_t u = 0;
    std::memcpy(&u, &x, sizeof u);
    const int exponent = static_cast<int>((u >> 23) & 0xff) - 127 - 23;  // x = m * 2^exponent
    const uint64_t m = (u & 0x7fffffu) | 0x800000u;
    // Bits of 2/pi weighing 2^(exponent - j) add a multiple of 4 once multiplied by m when
    // exponent - j >= 2: start from bit j0 = exponent - 1 (counted from 1 after the point).
    const int j0 = exponent - 1 > 1 ? exponent - 1 : 1;
    // Four words of 2/pi from bit j0 on, as a 128-bit integer C, so that x * 2/pi is
    // m * C * 2^(exponent - j0 - 127) plus what the dropped bits add (below 2^-100).
    uint32_t c[4] = {};
    const int totalBits = 32 * static_cast<int>(sizeof kTwoOverPiBits / sizeof kTwoOverPiBits[0]);
    for (int k = 0; k < 128; ++k) {
        const int j = j0 + k;  // 1-based bit of 2/pi
        const int word = (j - 1) / 32;
        const int bit = 31 - (j - 1) % 32;
        const uint32_t value = j - 1 < totalBits ? (kTwoOverPiBits[word] >> bit) & 1u : 0u;
        const int at = 127 - k;
        c[at / 32] |= value << (at % 32);
    }
    uint32_t product[5] = {};
    uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const uint64_t t = m * c[i] + carry;
        product[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    product[4] = static_cast<uint32_t>(carry);
    const int point = j0 + 127 - exponent;  // bits below this are the fraction
    unsigned n = static_cast<unsigned>(Bits64(product, 5, point + 63)) & 3u;
    // 128 fraction bits, so that a remainder close to a multiple of pi/2 keeps its precision.
    uint64_t hi = Bits64(product, 5, point - 1);
    uint64_t lo = Bits64(product, 5, point - 65);
    bool negative = false;
    if (hi >> 63) {  // at least one half: measure from the next quadrant, below it
        lo = ~lo + 1;
        hi = ~hi + (lo == 0 ? 1 : 0);
        negative = true;
        n = (n + 1) & 3u;
    }
    // The fraction of a quarter turn, from parts that each convert to double exactly.
    const double f = static_cast<double>(hi >> 11) * 0x1p-53 +
                     static_cast<double>(hi & 0x7ff) * 0x1p-64 +
                     static_cast<double>(lo >> 11) * 0x1p-117;
    const double r = f * kHalfPi;
    if (x < 0.0f) {  // the remainder of -x is minus that of x
        return {negative ? r : -r, (4u - n) & 3u};
    }
    return {negative ? -r : r, n};
}

Reduced Reduce(float x) {
    const double d = x;
    if (Abs(d) < kReduceByCodyWaiteBelow) {
        // The nearest quadrant count; a tie either way is as good.
        const double n =
            static_cast<double>(static_cast<int64_t>(d * kTwoOverPi + (d < 0.0 ? -0.5 : 0.5)));
        const double r = ((d - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
        return {r, static_cast<unsigned>(static_cast<int64_t>(n)) & 3u};
    }
    return ReduceLarge(x);
}

// Taylor series, enough terms for double precision on |r| <= pi/4 + a little.
double SinKernel(double r) {
    const double z = r * r;
    constexpr double c3 = -1.0 / 6.0;
    constexpr double c5 = 1.0 / 120.0;
    constexpr double c7 = -1.0 / 5040.0;
    constexpr double c9 = 1.0 / 362880.0;
    constexpr double c11 = -1.0 / 39916800.0;
    constexpr double c13 = 1.0 / 6227020800.0;
    constexpr double c15 = -1.0 / 1307674368000.0;
    constexpr double c17 = 1.0 / 355687428096000.0;
    const double p =
        c3 + z * (c5 + z * (c7 + z * (c9 + z * (c11 + z * (c13 + z * (c15 + z * c17))))));
    return r + r * z * p;
}

double CosKernel(double r) {
    const double z = r * r;
    constexpr double c2 = -1.0 / 2.0;
    constexpr double c4 = 1.0 / 24.0;
    constexpr double c6 = -1.0 / 720.0;
    constexpr double c8 = 1.0 / 40320.0;
    constexpr double c10 = -1.0 / 3628800.0;
    constexpr double c12 = 1.0 / 479001600.0;
    constexpr double c14 = -1.0 / 87178291200.0;
    constexpr double c16 = 1.0 / 20922789888000.0;
    constexpr double c18 = -1.0 / 6402373705728000.0;
    const double p =
        c4 + z * (c6 + z * (c8 + z * (c10 + z * (c12 + z * (c14 + z * (c16 + z * c18))))));
    return 1.0 + z * c2 + z * z * p;
}

// atan on [-tan(pi/8), tan(pi/8)]: the alternating series u - u^3/3 + u^5/5 - ...
constexpr int kAtanTerms = 23;  // tan(pi/8)^46 / 47 is below 2^-60
struct AtanCoefficients {
    double c[kAtanTerms] = {};
    constexpr AtanCoefficients() {
        for (int k = 1; k < kAtanTerms; ++k) {
            c[k] = (k % 2 == 1 ? -1.0 : 1.0) / static_cast<double>(2 * k + 1);
        }
    }
};
constexpr AtanCoefficients kAtan;

double AtanKernel(double u) {
    const double z = u * u;
    double p = 0.0;
    for (int k = kAtanTerms - 1; k >= 1; --k) {
        p = kAtan.c[k] + z * p;
    }
    return u + u * z * p;
}

// atan for t >= 0 (+inf included).
double AtanPositive(double t) {
    if (t > 1.0) {
        return kHalfPi - AtanPositive(1.0 / t);
    }
    constexpr double kTanEighthPi = 0.41421356237309503;  // sqrt(2) - 1
    if (t > kTanEighthPi) {
        return kQuarterPi + AtanKernel((t - 1.0) / (t + 1.0));
    }
    return AtanKernel(t);
}

double AtanD(double t) {
    return t < 0.0 ? -AtanPositive(-t) : AtanPositive(t);
}

// asin for |x| <= 1 through atan: x / sqrt(1 - x^2), whose 1 - x^2 is exact near |x| = 1.
double AsinD(double x) {
    const double s = Sqrt(1.0 - x * x);
    if (s == 0.0) {
        return x < 0.0 ? -kHalfPi : kHalfPi;
    }
    return AtanD(x / s);
}

float SinOf(const Reduced& q) {
    switch (q.n) {
        case 0:
            return static_cast<float>(SinKernel(q.r));
        case 1:
            return static_cast<float>(CosKernel(q.r));
        case 2:
            return static_cast<float>(-SinKernel(q.r));
        default:
            return static_cast<float>(-CosKernel(q.r));
    }
}

float CosOf(const Reduced& q) {
    switch (q.n) {
        case 0:
            return static_cast<float>(CosKernel(q.r));
        case 1:
            return static_cast<float>(-SinKernel(q.r));
        case 2:
            return static_cast<float>(-CosKernel(q.r));
        default:
            return static_cast<float>(SinKernel(q.r));
    }
}

}  // namespace

extern "C" {

float sinf(float x) {
    if (!IsFinite(x)) {
        return x - x;  // NaN for infinities, the same NaN for NaN
    }
    if (x == 0.0f) {
        return x;  // keeps the sign of zero
    }
    return SinOf(Reduce(x));
}

float cosf(float x) {
    if (!IsFinite(x)) {
        return x - x;
    }
    return CosOf(Reduce(x));
}

void sincosf(float x, float* s, float* c) {
    if (!IsFinite(x)) {
        *s = *c = x - x;
        return;
    }
    if (x == 0.0f) {
        *s = x;
        *c = 1.0f;
        return;
    }
    const Reduced q = Reduce(x);
    *s = SinOf(q);
    *c = CosOf(q);
}

float tanf(float x) {
    if (!IsFinite(x)) {
        return x - x;
    }
    if (x == 0.0f) {
        return x;
    }
    const Reduced q = Reduce(x);
    const double s = SinKernel(q.r);
    const double c = CosKernel(q.r);
    return static_cast<float>((q.n & 1u) ? -c / s : s / c);
}

float atanf(float x) {
    if (IsNan(x) || x == 0.0f) {
        return x;
    }
    return static_cast<float>(AtanD(x));
}

float asinf(float x) {
    if (IsNan(x)) {
        return x;
    }
    if (Abs(x) > 1.0f) {
        return QuietNan();
    }
    if (x == 0.0f) {
        return x;
    }
    return static_cast<float>(AsinD(x));
}

float acosf(float x) {
    if (IsNan(x)) {
        return x;
    }
    if (Abs(x) > 1.0f) {
        return QuietNan();
    }
    const double d = x;
    if (d == 1.0) {
        return 0.0f;
    }
    if (d > 0.5) {
        // acos x = 2 asin sqrt((1 - x) / 2): 1 - x is exact here, so no digits cancel.
        return static_cast<float>(2.0 * AsinD(Sqrt((1.0 - d) * 0.5)));
    }
    if (d < -0.5) {
        return static_cast<float>(kPi - 2.0 * AsinD(Sqrt((1.0 + d) * 0.5)));
    }
    return static_cast<float>(kHalfPi - AsinD(d));
}

float atan2f(float y, float x) {
    if (IsNan(x) || IsNan(y)) {
        return x + y;
    }
    const bool yNegative = SignBit(y);
    const bool xNegative = SignBit(x);
    double angle = 0.0;
    if (y == 0.0f) {
        angle = xNegative ? kPi : 0.0;
    } else if (x == 0.0f) {
        angle = kHalfPi;
    } else if (IsInf(y)) {
        angle = IsInf(x) ? (xNegative ? 3.0 * kQuarterPi : kQuarterPi) : kHalfPi;
    } else if (IsInf(x)) {
        angle = xNegative ? kPi : 0.0;
    } else {
        // The ratio of two floats always fits a double, neither overflowing nor underflowing.
        angle = AtanPositive(Abs(static_cast<double>(y)) / Abs(static_cast<double>(x)));
        if (xNegative) {
            angle = kPi - angle;
        }
    }
    const float result = static_cast<float>(angle);
    return yNegative ? -result : result;
}

float hypotf(float x, float y) {
    if (IsInf(x) || IsInf(y)) {
        return Infinity();
    }
    if (IsNan(x) || IsNan(y)) {
        return x + y;
    }
    // Products of floats are exact in double, and their sum cannot overflow it.
    const double dx = x;
    const double dy = y;
    return static_cast<float>(Sqrt(dx * dx + dy * dy));
}

}  // extern "C"
