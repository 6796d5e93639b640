/*
 * Pins down the behaviour of the quaternion type: reading Euler angles back, turning vectors,
 * measuring the angle between rotations, and blending or looking along a direction. Most tests
 * walk a table of cases and label each one with SCOPED_TRACE, so a failure names its input. Angles
 * are in degrees throughout. Rotations are mostly compared through Angle rather than by their
 * components, because q and -q stand for the same rotation. The tests share no state, but many
 * rely on Angle being right, which has a test of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/Quat.h"

namespace platform {
namespace {

// How far apart two angles in degrees are around the circle, 0 to 180.
float CircleDistance(float a, float b) {
    // fmod keeps the sign of a - b, so the absolute value comes after it. For 359.995 and 0.005, d
    // is 359.99 and the result is 0.01, where a plain subtraction would call them almost a full
    // turn apart.
    const float d = std::fabs(std::fmod(a - b, 360.0f));
    return d > 180.0f ? 360.0f - d : d;
}

std::string Text(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

// The tolerance holds for each component on its own, not for the distance between the points. Each
// message prints both whole vectors, so a single failing component still shows the full picture.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << Text(actual) << " vs " << Text(expected);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << Text(actual) << " vs " << Text(expected);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << Text(actual) << " vs " << Text(expected);
}

TEST(QuatEuler, ReadsBackTheSameRotationInCanonicalAngles) {
    struct Case {
        Vec3 in;
        Vec3 readBack;
    };
    // Outside the gimbal, angles come back wrapped into one turn: 390 - 360 = 30, 725 - 720 = 5
    // and -370 + 720 = 350. With x at 90 only y - z is left to read, so 30 and 20 give y 10, z 0.
    // With x at 270 it is y + z, so they give 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 0, 0}, {10, 0, 0}},
        {{0, 10, 0}, {0, 10, 0}},
        {{0, 0, 10}, {0, 0, 10}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{390, 725, -370}, {30, 5, 350}},
        {{-720, 1080, 359.5f}, {0, 0, 359.5f}},
        // x past 90 is the same rotation as 180 - x, turned half round in y and z.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 10, 20}, {0, 190, 200}},
        // Close to the gimbal the three angles are still told apart.
        {{89, 30, 20}, {89, 30, 20}},
        {{89.9f, 30, 20}, {89.9f, 30, 20}},
        {{-89.9f, 30, 20}, {270.1f, 30, 20}},
        // On it, y and z turn about one axis and the shared turn reads back in y.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 0, 45}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.in));
        const Quat q = Quat::Euler(c.in);
        const Vec3 e = q.ToEuler();
        // Comparing around the circle lets an expected 0 read back as 359.999, which is just as
        // close as 0.001.
        EXPECT_LT(CircleDistance(e.x, c.readBack.x), 0.01f) << Text(e);
        EXPECT_LT(CircleDistance(e.y, c.readBack.y), 0.01f) << Text(e);
        EXPECT_LT(CircleDistance(e.z, c.readBack.z), 0.01f) << Text(e);
        // The table could hold a wrong expectation, so the angles are also turned back into a
        // rotation and compared with the one they came from.
        EXPECT_LT(Angle(Quat::Euler(e), q), 0.001f) << Text(e);
    }
}

TEST(QuatEuler, ReadBackRebuildsTheRotationRightUpToTheGimbal) {
    // Angles here do not round-trip as numbers (y and z trade off), but the rotation must.
    const float xs[] = {88.0f, 89.5f, 89.99f, 89.999f, 90.0f, 90.01f, 269.99f, 270.0f, 270.5f};
    for (const float x : xs) {
        // Eight values from -170 to 159. Deriving z from the same number keeps y and z different
        // in every round (-170 goes with -75), so an error that only shows when they differ is not
        // hidden.
        for (float yz = -170.0f; yz < 180.0f; yz += 47.0f) {
            SCOPED_TRACE("x " + std::to_string(x) + " y,z " + std::to_string(yz));
            const Quat q = Quat::Euler(x, yz, 0.5f * yz + 10.0f);
            EXPECT_LT(Angle(Quat::Euler(q.ToEuler()), q), 0.001f);
        }
    }
}

TEST(QuatEuler, ReadBackIsAlwaysInZeroTo360) {
    // Floats just below 360 lie about 3e-5 apart, so wrapping -1e-7 by adding 360 rounds to
    // exactly 360, which is outside the half-open range. The literal 359.99999f itself already
    // rounds to 360.
    const float tiny[] = {-1e-7f, -1e-6f, 1e-7f, 359.99999f, -359.99999f};
    for (const float t : tiny) {
        SCOPED_TRACE(t);
        const Vec3 e = Quat::Euler(t, t, t).ToEuler();
        for (const float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
    // Steps of 22.5 are exact in a float, so x lands precisely on 90, 270 and their repeats as
    // well as between them. The checks here are ASSERTs, so the sweep of some 31,000 rotations
    // ends at its first bad angle instead of flooding the log.
    for (float x = -720.0f; x <= 720.0f; x += 22.5f) {
        for (float y = -720.0f; y <= 720.0f; y += 67.5f) {
            for (float z = -720.0f; z <= 720.0f; z += 67.5f) {
                const Vec3 e = Quat::Euler(x, y, z).ToEuler();
                for (const float a : {e.x, e.y, e.z}) {
                    ASSERT_GE(a, 0.0f) << x << " " << y << " " << z;
                    ASSERT_LT(a, 360.0f) << x << " " << y << " " << z;
                }
            }
        }
    }
}

TEST(QuatEuler, AppliesZThenXThenY) {
    // Three different angles and a vector off every axis make any other order of the turns give a
    // different result.
    const Vec3 angles{25.0f, 40.0f, 70.0f};
    const Quat q = Quat::Euler(angles);
    const Quat ax = Quat::AngleAxis(angles.x, Vec3::Right());
    const Quat ay = Quat::AngleAxis(angles.y, Vec3::Up());
    const Quat az = Quat::AngleAxis(angles.z, Vec3::Forward());
    const Vec3 v{0.3f, -1.2f, 2.0f};
    // The innermost call acts first: the vector turns about z, then x, then y, each time about the
    // fixed world axes.
    ExpectNear(q.Rotate(v), ay.Rotate(ax.Rotate(az.Rotate(v))), 1e-5f);
}

TEST(QuatRotate, QuarterTurnsMoveAxesTheRightWay) {
    struct Case {
        Vec3 axis;
        float degrees;
        Vec3 in;
        Vec3 out;
    };
    // These rows fix the handedness: a positive turn about up carries forward to right. 450
    // degrees must act like 450 - 360 = 90, and half a turn about up negates x and z but leaves y
    // alone.
    const Case cases[] = {
        {Vec3::Up(), 90, Vec3::Forward(), Vec3::Right()},
        {Vec3::Up(), -90, Vec3::Forward(), Vec3::Left()},
        {Vec3::Right(), 90, Vec3::Up(), Vec3::Forward()},
        {Vec3::Forward(), 90, Vec3::Right(), Vec3::Up()},
        {Vec3::Up(), 180, {1, 2, 3}, {-1, 2, -3}},
        // The axis need not be unit length.
        {{0, 5, 0}, 90, Vec3::Forward(), Vec3::Right()},
        {Vec3::Up(), 450, Vec3::Forward(), Vec3::Right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.axis) + " " + std::to_string(c.degrees) + " " + Text(c.in));
        ExpectNear(Quat::AngleAxis(c.degrees, c.axis).Rotate(c.in), c.out, 1e-5f);
    }
}

TEST(QuatRotate, AgreesWithComposedRotations) {
    struct Case {
        Vec3 axisA;
        float degreesA;
        Vec3 axisB;
        float degreesB;
    };
    const Case cases[] = {
        {Vec3::Up(), 90, Vec3::Right(), 90},
        {{1, 1, 0}, 33, {0, 1, 1}, -120},
        {{-2, 0.5f, 3}, 270, Vec3::Forward(), 15},
    };
    const Vec3 v{1.5f, -0.25f, 4.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.axisA) + " then " + Text(c.axisB));
        const Quat a = Quat::AngleAxis(c.degreesA, c.axisA);
        const Quat b = Quat::AngleAxis(c.degreesB, c.axisB);
        // Products read from right to left, so b * a turns by a first. Swapping the factors would
        // fail here, since turns about different axes do not commute.
        ExpectNear((b * a).Rotate(v), b.Rotate(a.Rotate(v)), 1e-5f);
        // The operator form on a vector must agree with Rotate, with the grouping moved from the
        // rotations to the vector.
        ExpectNear((b * a) * v, b * (a * v), 1e-5f);
        ExpectNear(a.Inverse().Rotate(a.Rotate(v)), v, 1e-5f);
        // A rotation keeps lengths. A product that drifted from unit length could scale the
        // vector, which this would show.
        EXPECT_NEAR((b * a).Rotate(v).Length(), v.Length(), 1e-5f);
    }
}

// Small turns are the hard part. For 0.01 degrees the cosine of the half angle is about 1 -
// 3.8e-9, which a float rounds to 1, so an angle taken from the dot product alone would read 0.
TEST(QuatAngle, MeasuresSmallAndLargeTurns) {
    struct Case {
        float degrees;
        float measured;
    };
    // 270 one way is 90 the other.
    const Case cases[] = {{0.0f, 0.0f},   {0.01f, 0.01f},   {0.05f, 0.05f},  {0.5f, 0.5f},
                          {90.0f, 90.0f}, {179.0f, 179.0f}, {270.0f, 90.0f}, {-30.0f, 30.0f}};
    const Quat base = Quat::Euler(10, 20, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const Quat turned = Quat::AngleAxis(c.degrees, {1, 2, 3}) * base;
        // The allowance grows with the angle, from 0.0001 at 0 degrees to about 0.0019 at 179.
        // Measuring both ways round checks that the order of the arguments does not matter and
        // that the result carries no sign.
        EXPECT_NEAR(Angle(base, turned), c.measured, 1e-4f + 1e-5f * c.measured);
        EXPECT_NEAR(Angle(turned, base), c.measured, 1e-4f + 1e-5f * c.measured);
    }
}

TEST(QuatRotateTowards, TurnsByAtMostTheStepAndStopsExactlyOnTarget) {
    struct Case {
        Quat from;
        Quat to;
        float step;
    };
    const Case cases[] = {
        {Quat::Identity(), Quat::AngleAxis(90, Vec3::Up()), 10.0f},
        {Quat::Identity(), Quat::AngleAxis(90, Vec3::Up()), 90.0f},
        {Quat::Euler(10, 20, 30), Quat::Euler(-40, 200, 5), 7.5f},
        {Quat::Euler(0, 0, 0), Quat::Euler(0, 3, 0), 0.7f},
        {Quat::Euler(0, 0, 0), Quat::Euler(0, 0.2f, 0), 0.03f},
        // The short way round from 0 to 350 is 10 degrees back.
        {Quat::Identity(), Quat::AngleAxis(350, Vec3::Up()), 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.from.ToEuler()) + " to " + Text(c.to.ToEuler()) + " by " +
                     std::to_string(c.step));
        const float total = Angle(c.from, c.to);
        // A last partial step counts as a whole one: 90 by 10 needs 9 steps, while the 10 degrees
        // back to 350 by 4 need ceil(2.5) = 3.
        const int stepsNeeded = static_cast<int>(std::ceil(total / c.step));
        Quat q = c.from;
        int steps = 0;
        // The bound keeps a rotation that never arrives from looping forever. It lets the count
        // reach stepsNeeded + 2, one more than the check below the loop accepts, so such a case
        // fails there.
        while (!(q == c.to) && steps <= stepsNeeded + 1) {
            const Quat next = RotateTowards(q, c.to, c.step);
            EXPECT_LE(Angle(q, next), c.step + 1e-4f);
            // Every step but the last covers the whole step, towards the target.
            if (!(next == c.to)) {
                // Moving a full step is not enough, as the step could go sideways. The remaining
                // angle must also shrink by the same amount, which holds only along the shortest
                // path.
                EXPECT_NEAR(Angle(q, next), c.step, 1e-3f);
                EXPECT_NEAR(Angle(next, c.to), Angle(q, c.to) - c.step, 1e-3f);
            }
            q = next;
            ++steps;
        }
        EXPECT_TRUE(q == c.to);
        // Rounding may leave a sliver of a degree for one extra step, never more.
        EXPECT_GE(steps, stepsNeeded);
        EXPECT_LE(steps, stepsNeeded + 1);
    }
}

TEST(QuatRotateTowards, StaysOnTargetAndHoldsStillForAZeroStep) {
    const Quat from = Quat::Euler(5, 6, 7);
    const Quat to = Quat::Euler(50, 60, 70);
    // Starting on the target must not overshoot or divide by a zero angle, and a step of zero must
    // give back the start.
    EXPECT_TRUE(RotateTowards(to, to, 1.0f) == to);
    EXPECT_TRUE(RotateTowards(from, to, 0.0f) == from);
}

TEST(QuatSlerp, HitsEndpointsAndTakesTheShortWay) {
    const Quat a = Quat::Euler(10, 20, 30);
    const Quat b = Quat::Euler(70, -40, 100);
    EXPECT_TRUE(Slerp(a, b, 0.0f) == a);
    EXPECT_TRUE(Slerp(a, b, 1.0f) == b);
    // Outside 0..1 it holds at the ends.
    EXPECT_TRUE(Slerp(a, b, -0.5f) == a);
    EXPECT_TRUE(Slerp(a, b, 2.0f) == b);

    const float total = Angle(a, b);
    for (const float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        SCOPED_TRACE(t);
        const Quat mid = Slerp(a, b, t);
        // The two distances together put the blend on the shortest path at an even pace: at t =
        // 0.25 it is a quarter of the total from a and three quarters from b.
        EXPECT_NEAR(Angle(a, mid), t * total, 1e-3f);
        EXPECT_NEAR(Angle(mid, b), (1.0f - t) * total, 1e-3f);
        // -b is the same rotation as b, and the path from a must not go the long way round.
        const Quat negated{-b.x, -b.y, -b.z, -b.w};
        EXPECT_LT(Angle(Slerp(a, negated, t), mid), 1e-3f);
    }
}

// A turn between two physics steps is a few degrees; even one of 60 is drawn within half a
// degree of the even turn, ends included and the short way round.
TEST(QuatNlerp, FollowsSlerpOverTheTurnOfAStep) {
    const Quat a = Quat::Euler(10, 20, 30);
    for (const float degrees : {0.0f, 2.0f, 15.0f, 60.0f}) {
        // Building b by turning a makes the angle between them exactly the listed degrees. Zero
        // degrees covers blending a rotation with itself.
        const Quat b = Quat::AngleAxis(degrees, Vec3{1, 2, -1}.Normalized()) * a;
        const Quat negated{-b.x, -b.y, -b.z, -b.w};
        EXPECT_TRUE(Nlerp(a, b, 0.0f) == a);
        EXPECT_TRUE(Nlerp(a, b, 1.0f) == b);
        for (const float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees at " << t);
            const Quat q = Nlerp(a, b, t);
            // A straight blend of two unit quaternions is shorter than one: halfway through a 60
            // degree turn its length is cos(15 degrees), about 0.966. It has to be scaled back to
            // unit length.
            EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
            // At t = 0.5 the two blends agree by symmetry, so the drift shows at the other
            // fractions. It grows with the turn, hence the wider limit for the 60 degree case.
            EXPECT_LT(Angle(q, Slerp(a, b, t)), degrees < 20.0f ? 0.05f : 0.5f);
            EXPECT_LT(Angle(Nlerp(a, negated, t), q), 1e-3f);
        }
    }
}

TEST(QuatLookRotation, TurnsForwardOntoTheDirectionAndKeepsUpUpright) {
    // Straight up and down are parallel to world up, so up alone cannot settle which way right
    // points there. The last entry is short but not zero, and must still count as a direction.
    const Vec3 directions[] = {Vec3::Forward(), Vec3::Back(), Vec3::Right(),  Vec3::Left(),
                               {1, 1, 1},       {0, -3, 4},   {-2, 0.5f, -1}, Vec3::Up(),
                               Vec3::Down(),    {0, 1e-3f, 0}};
    for (const Vec3 d : directions) {
        SCOPED_TRACE(Text(d));
        const Quat q = Quat::LookRotation(d);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        ExpectNear(q * Vec3::Forward(), d.Normalized(), 1e-5f);
        const Vec3 right = q * Vec3::Right();
        const Vec3 up = q * Vec3::Up();
        EXPECT_NEAR(Dot(right, d.Normalized()), 0.0f, 1e-5f);
        // Within about 8 degrees of vertical the roll is not checked. There the result only has to
        // be a unit rotation that sends forward onto the direction.
        if (std::fabs(d.Normalized().y) < 0.99f) {
            // Right stays level and up leans the way of world up.
            EXPECT_NEAR(right.y, 0.0f, 1e-5f);
            EXPECT_GT(up.y, 0.0f);
        }
    }
}

TEST(QuatLookRotation, HonoursAGivenUpAndIgnoresAZeroDirection) {
    // The given up is already square to forward, so it can be met exactly instead of only leaned
    // towards.
    const Quat q = Quat::LookRotation(Vec3::Forward(), Vec3::Right());
    ExpectNear(q * Vec3::Forward(), Vec3::Forward(), 1e-5f);
    ExpectNear(q * Vec3::Up(), Vec3::Right(), 1e-5f);
    EXPECT_TRUE(Quat::LookRotation(Vec3::Zero()) == Quat::Identity());
}

}  // namespace
}  // namespace platform
