// The renderer's CPU submission for one frame of a tall burger: 110 slices built from the
// game's own slice templates (every part a mesh of its own, as the wobble makes them) on the
// bottom bun, with the head-up interface over them, at the desktop window's 540 x 960; and a
// frame of the real game scene near the end of the stacking at "Ingredients" 100.
//  - NullDriver: the renderer's own submission, every GL call made into a driver that does
//    nothing: what the renderer costs on top of whatever GL runs it.
//  - Submit: the same on Mesa's llvmpipe, offscreen. llvmpipe shades and bins vertices inside
//    the draw calls on the calling thread, so this adds the software GPU's vertex work.
//  - Prepare: walking the world and building the draw lists alone, no GL call at all.
//  - Finished: submission plus waiting for llvmpipe to finish the picture, for scale.
// "allocs_per_frame" counts heap allocations made through operator new during the measured
// frames, after a few frames of warming up: it should read 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/RenderFixture.h"
#include "platform/gl/ScenePass.h"
#include "platform/gl/UiPass.h"
#include "platform/offscreen/OffscreenRenderer.h"
#include "platform/render/ParticleField.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "scenes/SliceTemplates.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/GameRendererAssets.h"
#include "support/TestEngine.h"

namespace {

using platform::Color;

constexpr int kSlices = 110;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

void AddUi(platform::World& world) {
    platform::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto element = [&](const char* name, platform::Vec2 anchor, platform::Vec2 size) -> auto& {
        platform::SceneObject& o = world.CreateObject(name, &canvas);
        auto& rect = o.AddComponent<platform::UiRect>();
        rect.anchor = anchor;
        rect.size = size;
        return o;
    };
    for (float x : {0.2f, 0.8f}) {
        auto& pill = element("Counter", {x, 0.05f}, {300, 100});
        pill.AddComponent<platform::Image>().sprite = "pill";
        auto& icon = element("Icon", {x - 0.1f, 0.05f}, {90, 90});
        icon.AddComponent<platform::Image>().sprite = x < 0.5f ? "key" : "coin";
        auto& count = element("Count", {x + 0.03f, 0.05f}, {200, 80});
        count.AddComponent<platform::TextLabel>().text = "1234";
    }
    auto& level = element("Level", {0.5f, 0.05f}, {400, 90});
    level.AddComponent<platform::TextLabel>().text = "Level 12";
    auto& gauge = element("Gauge", {0.5f, 0.9f}, {700, 60});
    auto& fill = gauge.AddComponent<platform::Image>();
    fill.sprite = "rounded";
    fill.SetFillAmount(0.6f);
    auto& button = element("Button", {0.5f, 0.75f}, {600, 200});
    button.AddComponent<platform::Image>().sprite = "rounded";
    button.AddComponent<platform::Button>();
    auto& label = element("Label", {0.5f, 0.75f}, {600, 200});
    label.AddComponent<platform::TextLabel>().text = "Tap to boost!";
}

// The burger as the game stacks it: the bottom bun, then the kinds in the order a level deals
// them (the ordinary pool in turn, steak, salad and cheese once each), the top ten still
// see-through as a sweeping wave is, and the camera far enough back to see it whole.
void BuildBurger(platform::World& world) {
    auto& camera = testing_support::AddCamera(world, 30.0f);
    camera.GetTransform().SetPosition({0.0f, 18.0f, -48.0f});
    camera.GetTransform().SetEulerAngles({12.0f, 0.0f, 0.0f});
    auto& light = world.CreateObject("Sun").AddComponent<platform::Light>();
    light.kind = platform::Light::Kind::Directional;
    light.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    static const scenes::SliceTemplates templates = scenes::MakeSliceTemplates();
    world.Instantiate(templates.bottomBun, {0.0f, 0.5f * scenes::kBaseThickness, 0.0f},
                      platform::Quat::Identity());
    for (int i = 0; i < kSlices; ++i) {
        const platform::Template& kind =
            i == 20   ? templates.steak
            : i == 50 ? templates.salad
            : i == 80 ? templates.cheese
                      : templates.pool[static_cast<std::size_t>(i) % templates.pool.size()];
        const float y =
            scenes::kBaseThickness + (static_cast<float>(i) + 0.5f) * scenes::kSliceThickness;
        platform::SceneObject& slice = world.Instantiate(
            kind, {0.0f, y, 0.0f}, platform::Quat::Euler({0.0f, 37.0f * i, 0.0f}));
        if (i < kSlices - 10) {
            std::vector<platform::MeshRenderer*> parts;
            slice.GetComponentsInChildren(parts);
            for (platform::MeshRenderer* part : parts) {
                part->MaterialInstance().transparent = false;
            }
        }
    }
    AddUi(world);
}

// A GL driver that does nothing: every entry point returns at once, except those whose
// answers the renderer checks, which report success.
template <class F>
struct NullCall;
template <class R, class... A>
struct NullCall<R (*)(A...)> {
    static R Call(A...) { return R(); }
};

void GetStatusTrue(GLuint, GLenum, GLint* value) {
    *value = GL_TRUE;
}
void GetLargeInteger(GLenum, GLint* value) {
    *value = 8192;
}
GLenum FramebufferComplete(GLenum) {
    return GL_FRAMEBUFFER_COMPLETE;
}
GLuint NewShader(GLenum) {
    return 1;
}
GLuint NewProgram() {
    return 1;
}

void InstallNullDriver() {
#define BR_NULL_GL(type, name) platform::gl::name = &NullCall<type>::Call;
    BR_GL_FUNCTIONS(BR_NULL_GL)
#undef BR_NULL_GL
    platform::gl::glGetShaderiv = GetStatusTrue;
    platform::gl::glGetProgramiv = GetStatusTrue;
    platform::gl::glGetIntegerv = GetLargeInteger;
    platform::gl::glCheckFramebufferStatus = FramebufferComplete;
    platform::gl::glCreateShader = NewShader;
    platform::gl::glCreateProgram = NewProgram;
}

std::unique_ptr<platform::offscreen::OffscreenRenderer> MakeRenderer(benchmark::State& state) {
    std::string error;
    auto renderer = platform::offscreen::OffscreenRenderer::Create(
        testing_support::GameRendererAssets(), error);
    if (!renderer) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
    } else {
        state.SetLabel(renderer->Context().RendererName());
    }
    return renderer;
}

constexpr int kWarmUpFrames = 3;

// Heap allocations per measured frame since `before`.
void ReportAllocations(benchmark::State& state, long before) {
    const long made = AllocationsSoFar() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(made) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void Report(benchmark::State& state, const platform::gl::RenderStats& stats) {
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["mesh_draws"] = stats.meshDraws;
    state.counters["triangles"] = stats.triangles;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["uploads"] = stats.meshUploads;
}

void BM_SubmitBurgerFrameNullDriver(benchmark::State& state) {
    InstallNullDriver();
    std::string error;
    auto renderer = platform::gl::Renderer::Create(testing_support::GameRendererAssets(), error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    testing_support::TestEngine t;
    t.LoadFixture(BuildBurger);
    platform::ParticleField particles;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        renderer->Render(t.World(), particles, {kWidth, kHeight, 0});
    }
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        renderer->Render(t.World(), particles, {kWidth, kHeight, 0});
    }
    ReportAllocations(state, before);
    Report(state, renderer->Stats());
}
BENCHMARK(BM_SubmitBurgerFrameNullDriver)->Unit(benchmark::kMicrosecond);

// Meshes unchanged between frames: uploaded once, then only drawn.
void BM_SubmitBurgerFrame(benchmark::State& state) {
    auto renderer = MakeRenderer(state);
    if (!renderer) {
        return;
    }
    testing_support::TestEngine t;
    t.LoadFixture(BuildBurger);
    platform::ParticleField particles;
    std::string error;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        renderer->Submit(t.World(), particles, kWidth, kHeight, error);
    }
    renderer->Finish();
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        renderer->Submit(t.World(), particles, kWidth, kHeight, error);
        state.PauseTiming();
        renderer->Finish();
        state.ResumeTiming();
    }
    ReportAllocations(state, before);
    Report(state, renderer->GetRenderer().Stats());
}
BENCHMARK(BM_SubmitBurgerFrame)->Unit(benchmark::kMicrosecond);

// Every slice's mesh edited each frame (all of them wobbling): each is uploaded again.
void BM_SubmitWobblingBurgerFrame(benchmark::State& state) {
    auto renderer = MakeRenderer(state);
    if (!renderer) {
        return;
    }
    testing_support::TestEngine t;
    t.LoadFixture(BuildBurger);
    std::vector<platform::MeshRenderer*> renderers;
    std::vector<platform::SceneObject*> roots;
    t.World().Roots(roots);
    for (platform::SceneObject* root : roots) {
        root->GetComponentsInChildren(renderers);
    }
    platform::ParticleField particles;
    std::string error;
    for (auto _ : state) {
        state.PauseTiming();
        for (platform::MeshRenderer* r : renderers) {
            r->EditableMesh().MarkChanged();
        }
        state.ResumeTiming();
        renderer->Submit(t.World(), particles, kWidth, kHeight, error);
        state.PauseTiming();
        renderer->Finish();
        state.ResumeTiming();
    }
    Report(state, renderer->GetRenderer().Stats());
}
BENCHMARK(BM_SubmitWobblingBurgerFrame)->Unit(benchmark::kMicrosecond);

// Our side alone: walking the world, building draw lists, laying out the interface.
void BM_PrepareBurgerFrame(benchmark::State& state) {
    auto renderer = MakeRenderer(state);
    if (!renderer) {
        return;
    }
    testing_support::TestEngine t;
    t.LoadFixture(BuildBurger);
    platform::gl::ScenePass scene;
    platform::gl::UiPass ui;
    std::string error;
    std::string warning;
    platform::gl::RendererAssets assets = testing_support::GameRendererAssets();
    if (!scene.Init(error) || !ui.Init(assets, error, warning)) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::ParticleField particles;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scene.Prepare(t.World(), particles, kWidth, kHeight);
        ui.Prepare(t.World(), kWidth, kHeight);
    }
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        scene.Prepare(t.World(), particles, kWidth, kHeight);
        ui.Prepare(t.World(), kWidth, kHeight);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PrepareBurgerFrame)->Unit(benchmark::kMicrosecond);

// The whole frame until the picture is finished, for scale: submission plus llvmpipe's
// rasterising on this machine's cores.
void BM_FinishedBurgerFrame(benchmark::State& state) {
    auto renderer = MakeRenderer(state);
    if (!renderer) {
        return;
    }
    testing_support::TestEngine t;
    t.LoadFixture(BuildBurger);
    platform::ParticleField particles;
    std::string error;
    for (auto _ : state) {
        renderer->Submit(t.World(), particles, kWidth, kHeight, error);
        renderer->Finish();
    }
    Report(state, renderer->GetRenderer().Stats());
}
BENCHMARK(BM_FinishedBurgerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The real game scene at "Ingredients" 100 with the last waves sweeping over a burger of about
// 110 slices, dropped on the axis wave after wave as a perfect player would. Draw calls and
// triangles are what the figures are about; the time is llvmpipe's submission.
void BM_SubmitRealStackingFrame(benchmark::State& state) {
    auto renderer = MakeRenderer(state);
    if (!renderer) {
        return;
    }
    testing_support::TempDir dir;
    app::HeadlessRunner runner({dir.Path() + "/prefs.txt", 1, {2026, 12, 23}},
                               app::RegisterGameScenes);
    runner.Store().WriteInt(flow::keys::kIngredients, 100);
    runner.Relaunch();
    runner.Frames(3);
    platform::World& world = runner.Engine().GetWorld();
    world.FindInstance<flow::GameManager>()->StartGame();
    runner.Frames(1);
    auto* stack = world.FindInstance<stacking::StackManager>();
    while (stack->CurrentIdSlice() < 100 && !stack->CurrentSlice().empty()) {
        for (const auto& slice : stack->CurrentSlice()) {
            platform::Transform& t = slice->GetTransform();
            t.SetPosition({0.0f, t.Position().y, 0.0f});
        }
        runner.Frames(1);
        stack->StopSlice();
        runner.Frames(12);
    }
    platform::ParticleField particles;
    std::string error;
    for (int i = 0; i < kWarmUpFrames; ++i) {
        renderer->Submit(world, particles, kWidth, kHeight, error);
    }
    renderer->Finish();
    const long before = AllocationsSoFar();
    for (auto _ : state) {
        renderer->Submit(world, particles, kWidth, kHeight, error);
        state.PauseTiming();
        renderer->Finish();
        state.ResumeTiming();
    }
    ReportAllocations(state, before);
    Report(state, renderer->GetRenderer().Stats());
    state.counters["slices"] = static_cast<double>(stack->allSlices.size());
}
BENCHMARK(BM_SubmitRealStackingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
