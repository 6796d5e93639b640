/*
 * Presses a soft mesh and checks how its vertices move, come back and stop. The component holds
 * rest positions, current positions and velocities, one of each per vertex: a press adds to the
 * velocities, and each frame a damped spring step pulls the vertices toward rest and the result
 * goes to the drawn mesh. This work goes on only within a two second window that opens at creation
 * and again at each press. The last test runs the spring step on its own against a calculation by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feedback/Jellyfier.h"
#include "feedback/VertexSprings.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/MeshBuilders.h"
#include "support/TestEngine.h"

using feedback::Jellyfier;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

constexpr float kFrame = TestEngine::kFrame;

// A wobbling ball of radius 1 at (0, 2, 0), scaled by `scale`.
struct JellyScene {
    Jellyfier* jelly = nullptr;
    platform::MeshRenderer* renderer = nullptr;

    JellyScene(TestEngine& t, platform::Mesh mesh, float stiffness = 1.5f, float scale = 1.0f) {
        t.LoadFixture([&](platform::World& world) {
            platform::SceneObject& ball = world.CreateObject("Ball");
            ball.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
            ball.GetTransform().SetLocalScale(Vec3::One() * scale);
            renderer = &ball.AddComponent<platform::MeshRenderer>();
            // The mesh is moved out of the parameter, so callers that need the original afterwards
            // pass a copy.
            renderer->SetMesh(scenes::Share(std::move(mesh)));
            jelly = &ball.AddComponent<Jellyfier>();
            // Set inside the builder, so it is in place before creation multiplies it by five.
            jelly->stiffness = stiffness;
        });
    }

    // This is the mesh the renderer holds, read separately from the component's own vertices to
    // show whether a result reached the screen.
    const platform::Mesh& Drawn() const { return *renderer->GetMesh(); }
};

platform::Mesh Ball() {
    return scenes::BuildSphere(1.0f, 24, 12);
}

TEST(Jellyfier, AMeshNobodyPressesStaysExactlyAtRestAndStopsAfterTwoSeconds) {
    TestEngine t;
    const platform::Mesh original = Ball();
    JellyScene scene(t, original);
    // The version is taken after one frame, so a write during startup does not count.
    t.Frames(1);
    const uint64_t written = scene.Drawn().Version();
    t.Frames(29);
    EXPECT_EQ(scene.Drawn().Version(), written) << "a mesh at rest is not rewritten";
    EXPECT_EQ(scene.jelly->CurrentVertices(), original.vertices);
    EXPECT_EQ(scene.Drawn().vertices, original.vertices);
    for (const Vec3& v : scene.jelly->VertexVelocities()) {
        EXPECT_EQ(v, Vec3::Zero());
    }
    EXPECT_TRUE(scene.jelly->IsSimulating());
    // With the 0.5 s already run this makes 2.1 s, just past the window.
    t.Simulate(1.6f);
    EXPECT_FALSE(scene.jelly->IsSimulating());
    const uint64_t version = scene.Drawn().Version();
    t.Simulate(1.0f);
    EXPECT_EQ(scene.Drawn().Version(), version) << "no work outside the window";
}

TEST(Jellyfier, CreationMultipliesTheStiffnessByFive) {
    TestEngine t;
    JellyScene scene(t, Ball(), 2.0f);
    EXPECT_FLOAT_EQ(scene.jelly->stiffness, 10.0f);
}

// The push falls off as 1 / (1 + d^2) away from the point; a vertex on the point gets none.
TEST(Jellyfier, APressPushesEveryVertexAwayExceptTheOneAtThePoint) {
    TestEngine t;
    JellyScene scene(t, Ball());
    Jellyfier& jelly = *scene.jelly;
    const std::vector<Vec3>& rest = jelly.InitialVertices();
    // The ball stands at (0, 2, 0): vertex 0, its bottom pole, is at (0, 1, 0) in the world.
    ASSERT_EQ(rest[0], (Vec3{0.0f, -1.0f, 0.0f}));
    // No frame runs between the press and the checks, so the velocities hold the push alone,
    // without spring or damping.
    jelly.ApplyPressureToPoint({0.0f, 1.0f, 0.0f});
    const std::vector<Vec3>& v = jelly.VertexVelocities();
    // A vertex on the point has no direction to be pushed in, so it must stay at zero rather than
    // become NaN from a division by its distance.
    EXPECT_EQ(v[0], Vec3::Zero());
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const Vec3 d = rest[i] - Vec3{0.0f, -1.0f, 0.0f};
        // At distance 1 a vertex gets half of `fallForce` times the frame time; at the top pole, 2
        // away, it gets a fifth.
        const float expected = jelly.fallForce / (1.0f + d.LengthSquared()) * kFrame;
        EXPECT_NEAR(v[i].Length(), expected, 1e-5f) << i;
        EXPECT_GT(Dot(v[i], d), 0.0f) << "pushed away, vertex " << i;
    }
}

TEST(Jellyfier, APressReopensTheWindowAndAddsToTheVelocities) {
    TestEngine t;
    JellyScene scene(t, Ball());
    Jellyfier& jelly = *scene.jelly;
    t.Simulate(1.5f);
    const Vec3 point{0.3f, 3.5f, 0.0f};
    jelly.ApplyPressureToPoint(point);
    // A copy is needed, because the accessor returns the live vector that the second press
    // changes.
    const std::vector<Vec3> once = jelly.VertexVelocities();
    jelly.ApplyPressureToPoint(point);
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(jelly.VertexVelocities()[i], once[i] + once[i]) << i;
    }
    // Without the press the window would have closed 0.5 s from now.
    t.Simulate(1.9f);
    EXPECT_TRUE(jelly.IsSimulating());
    EXPECT_NE(scene.Drawn().vertices, jelly.InitialVertices());
    t.Simulate(0.2f);
    EXPECT_FALSE(jelly.IsSimulating());
    // Closed: the mesh keeps its last shape, however close to rest, until the next press.
    const std::vector<Vec3> last = scene.Drawn().vertices;
    EXPECT_NE(last, jelly.InitialVertices());
    t.Simulate(1.0f);
    EXPECT_EQ(scene.Drawn().vertices, last);
}

TEST(Jellyfier, TheDentDiesOutWithinTheWindow) {
    TestEngine t;
    JellyScene scene(t, Ball());
    Jellyfier& jelly = *scene.jelly;
    jelly.ApplyPressureToPoint({0.0f, 1.0f, 0.0f});
    float peak = 0.0f;
    float late = 0.0f;
    // These 120 frames are the whole window of 2 s, so `late` ends up as the error left when the
    // work stops.
    for (int frame = 0; frame < 120; ++frame) {
        t.Frames(1);
        float worst = 0.0f;
        for (std::size_t i = 0; i < jelly.CurrentVertices().size(); ++i) {
            worst =
                std::max(worst, Distance(jelly.CurrentVertices()[i], jelly.InitialVertices()[i]));
        }
        peak = std::max(peak, worst);
        late = worst;
    }
    EXPECT_GT(peak, 0.01f);
    EXPECT_LT(late, peak / 1000.0f);
}

TEST(Jellyfier, WithoutAMeshPressesOnlyReopenTheWindow) {
    TestEngine t;
    Jellyfier* jelly = nullptr;
    t.LoadFixture([&](platform::World& world) {
        jelly = &world.CreateObject("Bare").AddComponent<Jellyfier>();
    });
    // Past the first window, so that a true answer afterwards can only come from the presses.
    t.Simulate(2.5f);
    EXPECT_FALSE(jelly->IsSimulating());
    jelly->ApplyPressureToPoint(Vec3::Zero());
    jelly->ApplyPressureToVertex(0, Vec3::Zero(), 5.0f);
    EXPECT_TRUE(jelly->IsSimulating());
    EXPECT_TRUE(jelly->CurrentVertices().empty());
    // A few frames with the window open show that stepping copes with empty vertex lists.
    t.Frames(5);
}

TEST(Jellyfier, PressingAVertexOutsideTheMeshDoesNothing) {
    TestEngine t;
    JellyScene scene(t, Ball());
    const int count = static_cast<int>(scene.jelly->CurrentVertices().size());
    // The indexes -1 and `count` are the nearest ones outside each end.
    scene.jelly->ApplyPressureToVertex(-1, Vec3::Zero(), 20.0f);
    scene.jelly->ApplyPressureToVertex(count, Vec3::Zero(), 20.0f);
    for (const Vec3& v : scene.jelly->VertexVelocities()) {
        EXPECT_EQ(v, Vec3::Zero());
    }
}

// One spring step, by hand: velocity first, then the position follows the new velocity.
TEST(VertexSprings, OneStepFollowsTheDampedSpring) {
    struct Case {
        Vec3 rest;
        Vec3 current;
        Vec3 velocity;
    };
    const float spring = 30.0f;
    const float damping = 7.5f;
    const float dt = 0.02f;
    // The cases are at rest, displaced only, moving only, and both together.
    for (const Case c :
         {Case{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, Case{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
          Case{{1, 2, 3}, {1, 2, 3}, {0, -2, 0}}, Case{{0, 1, 0}, {0.5f, 1, -0.5f}, {1, 1, 1}}}) {
        // The step works on whole vectors and changes the positions and velocities in place, so
        // each case becomes a mesh of one vertex.
        std::vector<Vec3> rest{c.rest};
        std::vector<Vec3> current{c.current};
        std::vector<Vec3> velocity{c.velocity};
        const bool moved =
            feedback::StepVertexSprings(rest, current, velocity, spring, damping, dt);
        // For the second case the spring gives 0 - 30 * 0.02 = -0.6, the damping factor 1 - 0.15
        // leaves -0.51, and the position becomes 1 - 0.0102 = 0.9898. The operations keep this
        // order because the results are compared exactly.
        Vec3 v = c.velocity - ((c.current - c.rest) * spring) * dt;
        v = v * (1.0f - damping * dt);
        EXPECT_EQ(velocity[0], v);
        EXPECT_EQ(current[0], c.current + v * dt);
        // The return value tells whether a position changed, which is false here only for the case
        // at rest.
        EXPECT_EQ(moved, !(current[0] == c.current));
    }
}

}  // namespace
