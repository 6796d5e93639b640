#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Curve.h"

namespace platform {
namespace {

struct Sample {
    float t;
    float value;
};

void ExpectSamples(const Curve& curve, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.t), s.value, 1e-5f) << "at t = " << s.t;
    }
}

TEST(CurveEvaluate, FollowsTheKeysTangentsAndClamps) {
    struct Case {
        std::string name;
        Curve curve;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        {"no keys", Curve(), {{-1, 0}, {0, 0}, {5, 0}}},
        {"one key", Curve({{2, 7}}), {{-10, 7}, {2, 7}, {10, 7}}},
        {"linear",
         Curve::Linear(1, 10, 3, 20),
         {{0, 10}, {1, 10}, {1.5f, 12.5f}, {2, 15}, {2.9f, 19.5f}, {3, 20}, {100, 20}}},
        {"linear falling", Curve::Linear(0, 1, 2, -1), {{0.5f, 0.5f}, {1, 0}, {1.5f, -0.5f}}},
        // Zero tangents: the smoothstep 3s^2 - 2s^3.
        {"ease",
         Curve::EaseInOut(0, 0, 1, 1),
         {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}}},
        {"ease scaled", Curve::EaseInOut(2, 10, 4, 30), {{1, 10}, {2.5f, 13.125f}, {3, 20}}},
        // Slope 2 leaving (0, 0), slope 0 arriving at (1, 1): 2s - 3s^2 + ... worked by hand,
        // h10 = s^3 - 2s^2 + s and h01 = -2s^3 + 3s^2 at s = 0.5 give 0.125 * 2 + 0.5.
        {"out tangent", Curve({{0, 0, 0, 2}, {1, 1, 0, 0}}), {{0.5f, 0.75f}}},
        // The in tangent of the right key: h11 = s^3 - s^2 = -0.125 at s = 0.5.
        {"in tangent", Curve({{0, 0, 0, 0}, {1, 1, 2, 0}}), {{0.5f, 0.25f}}},
        // Tangents are per unit time: over a span of 2, slope 1 keeps the line v = t.
        {"tangent per unit time",
         Curve({{0, 0, 0, 1}, {2, 2, 1, 0}}),
         {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}}},
        // The key's own in tangent and the other key's out tangent play no part.
        {"unused tangents", Curve({{0, 0, 50, 0}, {1, 1, 0, -50}}), {{0.5f, 0.5f}}},
        {"three keys given out of order",
         Curve({{2, 0}, {0, 0}, {1, 4}}),
         {{0.5f, 2}, {1, 4}, {1.5f, 2}, {3, 0}}},
        {"step at a shared time",
         Curve({{0, 0, 1, 1}, {1, 1, 1, 1}, {1, 5}, {2, 5}}),
         {{0.5f, 0.5f}, {1, 5}, {1.5f, 5}}},
        {"step at the first time", Curve({{0, 1}, {0, 2}, {1, 2}}), {{-1, 1}, {0, 2}, {0.5f, 2}}},
        {"zero-length linear", Curve::Linear(1, 3, 1, 8), {{0.5f, 3}, {1, 8}, {2, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSamples(c.curve, c.samples);
    }
}

TEST(CurveEvaluate, NanTimeGivesTheFirstValue) {
    EXPECT_EQ(Curve::Linear(0, 3, 1, 4).Evaluate(std::nanf("")), 3.0f);
}

}  // namespace
}  // namespace platform
