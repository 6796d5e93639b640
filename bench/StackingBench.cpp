// The two hot loops of the stacking phase: the wobble of a pressed slice, against the
// memory-bound limit of a plain copy of the same three arrays, and one frame of the sweep over
// a burger of 110 slices.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "feedback/Jellyfier.h"
#include "feedback/VertexSprings.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/MeshBuilders.h"
#include "stacking/StackingAreaFixture.h"
#include "support/TestEngine.h"

namespace {

using platform::Vec3;

// A displaced cloud of `n` vertices with velocities, as after a press.
struct SpringArrays {
    std::vector<Vec3> rest;
    std::vector<Vec3> current;
    std::vector<Vec3> velocity;

    explicit SpringArrays(std::size_t n) : rest(n), current(n), velocity(n) {
        for (std::size_t i = 0; i < n; ++i) {
            const float f = static_cast<float>(i);
            rest[i] = {f * 0.01f, 0.0f, -f * 0.02f};
            current[i] = rest[i] + Vec3{0.01f, -0.02f, 0.005f};
            velocity[i] = {0.1f, 0.2f, -0.1f};
        }
    }
};

// The spring step alone, per vertex. Every 120 steps (one wobble window) the press is made
// again, as in the game: left to decay for millions of steps the values would sink into
// denormals, which no wobble ever reaches.
void BM_WobbleSpringStep(benchmark::State& state) {
    const SpringArrays pressed(static_cast<std::size_t>(state.range(0)));
    SpringArrays a = pressed;
    int step = 0;
    for (auto _ : state) {
        if (++step == 120) {
            step = 0;
            a.current = pressed.current;
            a.velocity = pressed.velocity;
        }
        feedback::StepVertexSprings(a.rest, a.current, a.velocity, 30.0f, 7.5f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(a.current.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WobbleSpringStep)->Arg(418)->Arg(4096)->Arg(65536);

// The limit: reading the same three arrays and writing three of the same size.
void BM_CopyOfTheThreeArrays(benchmark::State& state) {
    SpringArrays from(static_cast<std::size_t>(state.range(0)));
    SpringArrays to(static_cast<std::size_t>(state.range(0)));
    const std::size_t bytes = from.rest.size() * sizeof(Vec3);
    for (auto _ : state) {
        std::memcpy(to.rest.data(), from.rest.data(), bytes);
        std::memcpy(to.current.data(), from.current.data(), bytes);
        std::memcpy(to.velocity.data(), from.velocity.data(), bytes);
        benchmark::DoNotOptimize(to.current.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyOfTheThreeArrays)->Arg(418)->Arg(4096)->Arg(65536);

// The whole wobble frame of one slice-sized mesh as the game runs it: the spring step, the
// write into the mesh, bounds and normals, per vertex. The window is held open by a
// press every 100 frames.
void BM_WobbleFrameOfASlice(benchmark::State& state) {
    testing_support::TestEngine t;
    feedback::Jellyfier* jelly = nullptr;
    t.LoadFixture([&jelly](platform::World& world) {
        scenes::CylinderShape shape;
        shape.radius = 1.15f;
        shape.height = 0.3f;
        shape.bevel = 0.08f;
        platform::SceneObject& slice = world.CreateObject("Tomato");
        auto& renderer = slice.AddComponent<platform::MeshRenderer>();
        renderer.SetMesh(scenes::Share(scenes::BuildCylinder(shape)));
        jelly = &slice.AddComponent<feedback::Jellyfier>();
    });
    const auto vertices = static_cast<int64_t>(jelly->CurrentVertices().size());
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 100 == 0) {
            jelly->ApplyPressureToPoint({0.3f, 0.2f, 0.0f});
        }
        t.Engine().Frame(testing_support::TestEngine::kFrame);
    }
    state.SetItemsProcessed(state.iterations() * vertices);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_WobbleFrameOfASlice);

// A burger of 110 landed slices at "Ingredients" 100 with the last wave of ten sweeping over
// it. `sweepOnly` times the sweep step alone; otherwise the whole engine frame (physics with
// 121 bodies, each slice's preview ray and tick, the sequences).
void SweepOver110Slices(benchmark::State& state, bool sweepOnly) {
    testing_support::TestEngine t(3);
    testing_support::StackingAreaFixture area(t, 100);
    area.Start();
    while (area.Stack().CurrentIdSlice() < 111) {
        area.DropWaveAtCentre();
    }
    t.Simulate(3.0f);
    for (auto _ : state) {
        if (sweepOnly) {
            area.Stack().MoveSlices();
        } else {
            t.Engine().Frame(testing_support::TestEngine::kFrame);
        }
    }
    state.counters["slices"] = static_cast<double>(area.Stack().allSlices.size());
}
void BM_SweepStepOver110Slices(benchmark::State& state) {
    SweepOver110Slices(state, true);
}
void BM_SweepFrameOver110Slices(benchmark::State& state) {
    SweepOver110Slices(state, false);
}
BENCHMARK(BM_SweepStepOver110Slices);
BENCHMARK(BM_SweepFrameOver110Slices);

}  // namespace
