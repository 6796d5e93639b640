/*
 * Draws small scenes offscreen and reads single pixels back to check what a player would see:
 * meshes, interface, particles, lines and camera shake. A test fills the engine's world, runs
 * engine frames where input, layout or motion needs them, then captures into a pixel buffer that
 * the sampling helpers read. The renderer is shared by the suite, while the engine, particles and
 * pixels are new for each test, so scenes do not leak from one to the next. Sample points follow
 * from the scene's sizes, so moving an object or camera means working them out again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/CameraShaker.h"
#include "platform/gl/RenderFixture.h"
#include "platform/offscreen/OffscreenRenderer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleField.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "support/GameRendererAssets.h"
#include "support/TestEngine.h"

namespace {

using platform::Color;
using platform::Vec3;
using platform::offscreen::OffscreenRenderer;
using testing_support::AddCamera;
using testing_support::AddMesh;
using testing_support::MakeBox;

// A quarter of the 1080 x 1920 reference each way, so the aspect is the same and four canvas units
// make one pixel.
constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr Color kBackground = Color::Rgb(20, 30, 40);
constexpr Color kButtonBlue = Color::Rgb(40, 90, 230);

// Signed ints rather than bytes, so that differences between channels can go below zero.
struct Rgb {
    int r, g, b;
};

// One offscreen renderer for the whole suite: baking the font is the slow part.
class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The raw pointer takes over ownership and lives until the suite is torn down.
        renderer_ =
            OffscreenRenderer::Create(testing_support::GameRendererAssets(), error).release();
        if (!renderer_) {
            // Kept on the heap because the local error text is gone by the time each test asks why
            // it is skipped.
            skipReason_ = new std::string("no offscreen GL: " + error);
        }
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
        delete skipReason_;
        skipReason_ = nullptr;
    }
    void SetUp() override {
        if (!renderer_) {
            GTEST_SKIP() << *skipReason_;
        }
    }

    // Returns nothing, as ASSERT_TRUE requires of the function it stands in; the picture is left
    // in the pixel buffer, replacing the one before.
    void Render() {
        std::string error;
        ASSERT_TRUE(
            renderer_->Capture(engine_.World(), particles_, kWidth, kHeight, pixels_, error))
            << error;
    }
    Rgb At(int x, int y) const {
        // Four bytes a pixel, row after row from the top; the fourth is not read. The middle pixel
        // (135, 240) starts at (240 * 270 + 135) * 4 = 259740.
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // Canvas units of the 1080 x 1920 reference to pixels of this 270 x 480 frame.
    Rgb AtCanvas(float x, float y) const {
        // Rounds down to a whole pixel: canvas point (300, 1536) is read at (75, 384).
        return At(static_cast<int>(x * kWidth / 1080.0f), static_cast<int>(y * kHeight / 1920.0f));
    }
    int PixelsDifferentFrom(Rgb c) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb p = At(x, y);
                // The comparison adds 0 or 1. A summed difference of up to 12 over the three
                // channels still counts as the same colour, which leaves room for rounding.
                n += std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 12;
            }
        }
        return n;
    }

    platform::Button& AddButton(platform::SceneObject& canvas, const char* text) {
        platform::World& world = engine_.World();
        platform::SceneObject& o = world.CreateObject("Button", &canvas);
        auto& rect = o.AddComponent<platform::UiRect>();
        // The anchor puts the centre at 0.5 * 1080 = 540 and 0.8 * 1920 = 1536. With the size
        // below, the button covers 240 to 840 across and 1436 to 1636 down, and the tests pick
        // their sample and touch points from this.
        rect.anchor = {0.5f, 0.8f};
        rect.size = {600.0f, 200.0f};
        auto& image = o.AddComponent<platform::Image>();
        image.sprite = "rounded";
        image.color = kButtonBlue;
        auto& button = o.AddComponent<platform::Button>();
        button.Bind("Press", [] {});
        // The label is a child of the button and just as large, so its text lies over the button's
        // middle.
        platform::SceneObject& label = world.CreateObject("Label", &o);
        label.AddComponent<platform::UiRect>().size = {600.0f, 200.0f};
        auto& text_label = label.AddComponent<platform::TextLabel>();
        text_label.text = text;
        text_label.fontSize = 110.0f;
        text_label.bold = true;
        return button;
    }

    platform::SceneObject& AddCanvas() {
        platform::SceneObject& o = engine_.World().CreateObject("Canvas");
        o.AddComponent<platform::Canvas>();
        return o;
    }

    // The conversion to 0..255 cuts off the fraction, so an exact colour may come out one too low;
    // the tolerance has to cover that as well as the drawing's own rounding.
    static bool Near(Rgb a, Color b, int tolerance) {
        return std::abs(a.r - static_cast<int>(b.r * 255)) <= tolerance &&
               std::abs(a.g - static_cast<int>(b.g * 255)) <= tolerance &&
               std::abs(a.b - static_cast<int>(b.b * 255)) <= tolerance;
    }

    static OffscreenRenderer* renderer_;
    static std::string* skipReason_;
    testing_support::TestEngine engine_;
    platform::ParticleField particles_;
    std::vector<uint8_t> pixels_;
};

OffscreenRenderer* RendererTest::renderer_ = nullptr;
std::string* RendererTest::skipReason_ = nullptr;

TEST_F(RendererTest, FixtureSceneAndButtonAreDrawn) {
    engine_.LoadFixture([](platform::World& world) {
        AddCamera(world, 6.0f).background = kBackground;
        AddMesh(world, MakeBox({1.0f, 1.0f, 1.0f}), Color::Rgb(220, 40, 40), Vec3::Zero());
    });
    AddButton(AddCanvas(), "PLAY");
    engine_.Frames(1);
    Render();

    // A twentieth of the frame is 6480 pixels, which the box and the button together must exceed.
    EXPECT_GT(PixelsDifferentFrom({20, 30, 40}), kWidth * kHeight / 20) << "the frame is blank";
    EXPECT_TRUE(Near(At(2, 2), kBackground, 2)) << "the corner shows the camera's background";
    const Rgb cube = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(cube.r, 100);
    // Only the proportion is checked, since the light decides the brightness: the base colour has
    // 220 red to 40 green, well above double.
    EXPECT_GT(cube.r, cube.g * 2) << "the lit red box is in the middle of the view";
    // Left of the label, inside the button's rounded rect (centre 540, 1536; 600 x 200).
    EXPECT_TRUE(Near(AtCanvas(300.0f, 1536.0f), kButtonBlue, 3));
    // The label is white text across the button's middle.
    int white = 0;
    // Steps of 4 canvas units are single pixels here, so these 75 samples read a stretch of one
    // row without gaps and cannot step over a thin stroke.
    for (int x = 540 - 150; x < 540 + 150; x += 4) {
        const Rgb p = AtCanvas(static_cast<float>(x), 1536.0f);
        white += p.r > 200 && p.g > 200 && p.b > 200;
    }
    EXPECT_GT(white, 3) << "the label's glyphs show on the button";
}

TEST_F(RendererTest, PressedAndDisabledButtonsLookDifferent) {
    engine_.LoadFixture(
        [](platform::World& world) { AddCamera(world, 6.0f).background = kBackground; });
    platform::Button& button = AddButton(AddCanvas(), "");
    engine_.Frames(1);
    Render();
    const Rgb normal = AtCanvas(300.0f, 1536.0f);

    // A finger held on the button presses it (screen of the test engine: 1080 x 1920).
    engine_.Engine().GetTouch().Down(1, 540.0f, 1536.0f);
    // The touch is only queued input until a frame runs, so the pressed state is asked for after
    // it.
    engine_.Frames(1);
    ASSERT_TRUE(button.IsPressed());
    Render();
    const Rgb pressed = AtCanvas(300.0f, 1536.0f);
    EXPECT_LT(pressed.b, normal.b - 20) << "pressed is darker";
    // The finger is lifted and a frame run first, so that the disabled look is not mixed with the
    // pressed one.
    engine_.Engine().GetTouch().Up(1);
    engine_.Frames(1);

    // No engine frame follows, so the change must show in the very next capture.
    button.interactable = false;
    Render();
    const Rgb disabled = AtCanvas(300.0f, 1536.0f);
    // Greyness is measured as the gap between blue and red. The button's own colour has 230 - 40 =
    // 190, so a disabled one must fall below about 95.
    EXPECT_LT(disabled.b - disabled.r, (normal.b - normal.r) / 2) << "disabled is greyed";
}

TEST_F(RendererTest, BackFacesAreCulledAndMirrorsStillShow) {
    auto quad = std::make_shared<platform::Mesh>();
    // One face towards a camera on -z: normal -z, wound as Mesh documents.
    quad->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad->SetNormals(std::vector<Vec3>(4, Vec3::Back()));
    quad->indices = {0, 1, 2, 0, 2, 3};
    quad->RecalculateBounds();
    platform::MeshRenderer* renderer = nullptr;
    engine_.LoadFixture([&](platform::World& world) {
        platform::Camera& camera = AddCamera(world, 5.0f);
        camera.background = kBackground;
        // Replaces the helper's raised, tilted view with a level one, so the quad is seen square
        // on.
        camera.GetTransform().SetPosition({0, 0, -5});
        camera.GetTransform().SetRotation(platform::Quat::Identity());
        renderer = &AddMesh(world, quad, Color::Rgb(0, 220, 0), Vec3::Zero());
    });
    Render();
    EXPECT_GT(At(kWidth / 2, kHeight / 2).g, 120) << "the face towards the camera is drawn";

    // Half a turn about the vertical axis points the normal away from the camera while the quad
    // covers the same pixels.
    renderer->GetTransform().SetRotation(platform::Quat::Euler(0, 180, 0));
    Render();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), kBackground, 2)) << "its back is culled";

    // Mirrored through x, the face still looks at the camera: the winding flip is undone.
    renderer->GetTransform().SetRotation(platform::Quat::Identity());
    // A negative scale on one axis reverses the order of the corners on screen but leaves this
    // quad's normal pointing at the camera. Culling by corner order alone would drop it.
    renderer->GetTransform().SetLocalScale({-1, 1, 1});
    Render();
    EXPECT_GT(At(kWidth / 2, kHeight / 2).g, 120);
}

TEST_F(RendererTest, SeeThroughMeshBlendsOverWhatLiesBehind) {
    engine_.LoadFixture([](platform::World& world) {
        AddCamera(world, 6.0f).background = kBackground;
        AddMesh(world, MakeBox({1, 1, 1}), Color::Rgb(220, 40, 40), Vec3::Zero());
        // Nearer the camera, half see-through blue.
        AddMesh(world, MakeBox({0.5f, 0.5f, 0.1f}), Color::Rgb(40, 40, 230, 0.5f),
                {0.0f, 0.6f, -2.5f}, true);
    });
    Render();
    // The view line through the middle passes z = -2.5 at height 1.8 * 2.5 / 6 = 0.75, inside the
    // pane's 0.1 to 1.1. By base colour an opaque pane has just 40 of red and the bare box just 40
    // of blue, so passing 50 in both takes a mixture.
    const Rgb both = At(kWidth / 2, kHeight / 2 - 12);
    EXPECT_GT(both.r, 50) << "the red box shows through";
    EXPECT_GT(both.b, 50) << "the blue pane tints it";
}

TEST_F(RendererTest, ParticlesOfABurstAreDrawn) {
    engine_.LoadFixture([](platform::World& world) {
        AddCamera(world, 6.0f).background = kBackground;
        platform::SceneObject& o = world.CreateObject("Burst");
        auto& p = o.AddComponent<platform::ParticleSystem>();
        p.startColor = Color::Rgb(255, 255, 0);
        p.startSize = 0.6f;
        p.startSpeed = 0.5f;
        p.gravity = 0.0f;
        p.burst = 30;
    });
    // The particles belong to the fixture and not to the engine, so the test steps them itself;
    // without this the capture would have no burst to draw.
    particles_.Step(engine_.World(), 1.0f / 60.0f);
    ASSERT_EQ(particles_.ParticleCount(), 30u);
    Render();
    const Rgb centre = At(kWidth / 2, kHeight / 2 - 10);
    EXPECT_GT(centre.r, 150);
    EXPECT_GT(centre.g, 150);
    // The renderer's own count must agree with the field's, so a few bright pixels in the middle
    // are not enough to pass.
    EXPECT_EQ(renderer_->GetRenderer().Stats().particles, 30);
}

TEST_F(RendererTest, HorizontalFillShowsOnlyItsShare) {
    engine_.LoadFixture(
        [](platform::World& world) { AddCamera(world, 6.0f).background = kBackground; });
    platform::SceneObject& bar = engine_.World().CreateObject("Gauge", &AddCanvas());
    bar.AddComponent<platform::UiRect>().size = {800.0f, 100.0f};
    auto& image = bar.AddComponent<platform::Image>();
    image.color = Color::Rgb(250, 250, 250);
    image.SetFillAmount(0.25f);
    engine_.Frames(1);
    Render();
    // The bar spans 140..940 across the middle: a quarter is 140..340.
    EXPECT_GT(AtCanvas(200.0f, 960.0f).r, 240);
    // This point lies inside the bar's full width but beyond the filled quarter, so a bar drawn
    // whole would fail here.
    EXPECT_TRUE(Near(AtCanvas(600.0f, 960.0f), kBackground, 2));
}

TEST_F(RendererTest, CameraShakeMovesThePictureButNotTheCamera) {
    platform::CameraShaker* shaker = nullptr;
    engine_.LoadFixture([&](platform::World& world) {
        platform::Camera& camera = AddCamera(world, 6.0f);
        camera.background = kBackground;
        shaker = &camera.Object().AddComponent<platform::CameraShaker>();
        // No share along z: the shake moves the view sideways and up or down, not nearer or
        // farther.
        shaker->positionInfluence = {1.0f, 1.0f, 0.0f};
        AddMesh(world, MakeBox({0.3f, 0.3f, 0.3f}), Color::Rgb(220, 40, 40), Vec3::Zero());
    });
    Render();
    // A copy is needed because the next capture writes over the same buffer.
    const std::vector<uint8_t> still = pixels_;
    const platform::Transform& camera = shaker->GetTransform();
    const Vec3 before = camera.Position();
    shaker->StartShake(3.0f, 3.0f, 0.0f);
    engine_.Frames(7);
    // A shake swings through zero, so the offset is checked first; with hardly any offset the two
    // pictures could match though the shake works.
    ASSERT_GT(shaker->PositionOffset().Length(), 0.2f);
    Render();
    EXPECT_NE(pixels_, still) << "the shaken view differs";
    EXPECT_EQ(camera.Position(), before) << "the camera itself never moved";
}

TEST_F(RendererTest, LinesAreDrawnInTheirColour) {
    engine_.LoadFixture([](platform::World& world) {
        platform::Camera& camera = AddCamera(world, 5.0f);
        camera.background = kBackground;
        camera.GetTransform().SetPosition({0, 0, -5});
        camera.GetTransform().SetRotation(platform::Quat::Identity());
        auto& line = world.CreateObject("Line").AddComponent<platform::LineRenderer>();
        // Three points make two segments, and the middle one is raised by a hair so that they are
        // not quite in line.
        line.points = {{-3, 0, 0}, {0, 0.01f, 0}, {3, 0, 0}};
        line.width = 0.3f;
        line.color = Color::Rgb(250, 200, 0);
    });
    Render();
    for (int x : {kWidth / 4, kWidth / 2, kWidth * 3 / 4}) {
        EXPECT_TRUE(Near(At(x, kHeight / 2), Color::Rgb(250, 200, 0), 3)) << x;
    }
    // At distance 5 half the line's width is 0.15 / (5 * 0.57735) * 240, about 12 pixels, so 30
    // pixels up is clear of it.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2 - 30), kBackground, 2));
    EXPECT_EQ(renderer_->GetRenderer().Stats().lineSegments, 2);
}

}  // namespace

// Renderers with meshes of their own, renderers sharing one mesh and a mirrored one are drawn
// in a handful of calls, each in its own colour and place; a renderer switched off leaves no
// trace, also when its mesh is still drawn by others.
TEST_F(RendererTest, BatchedMeshesKeepTheirOwnColoursAndPlaces) {
    constexpr int kBoxes = 12;
    std::vector<platform::MeshRenderer*> boxes;
    engine_.LoadFixture([&](platform::World& world) {
        platform::Camera& camera = AddCamera(world, 14.0f);
        camera.background = kBackground;
        camera.GetTransform().SetPosition({0, 0, -14});
        camera.GetTransform().SetRotation(platform::Quat::Identity());
        world.CreateObject("Sun").AddComponent<platform::Light>().intensity = 0.0f;
        const auto shared = MakeBox({0.3f, 0.3f, 0.3f});
        for (int i = 0; i < kBoxes; ++i) {
            // Even boxes own their mesh (as wobbling slices do), odd ones share one.
            auto mesh = i % 2 == 0 ? MakeBox({0.3f, 0.3f, 0.3f}) : shared;
            // The centres run from -3.85 to 3.85, symmetric about the middle. Boxes are 0.6 wide
            // and 0.7 apart, so background shows between them and a sample cannot fall on a
            // neighbour.
            const Vec3 at{-3.85f + 0.7f * static_cast<float>(i), 0.0f, 0.0f};
            platform::MeshRenderer& r =
                AddMesh(world, mesh, Color::Rgb(20 * i, 240 - 20 * i, 90), at);
            // Unlit, a box shows its base colour unshaded, so the pixels can be held to a
            // tolerance of 3. Neighbours differ by 20 in red and green, so swapped colours would
            // be noticed.
            r.MaterialInstance().unlit = true;
            boxes.push_back(&r);
        }
        // Box 3 is one of the odd ones, so a mirrored object uses the same mesh as unmirrored
        // ones.
        boxes[3]->GetTransform().SetLocalScale({-1, 1, 1});
    });
    // Box 5 uses the shared mesh too, so the mesh stays in use while this one user must vanish.
    boxes[5]->rendererEnabled = false;
    Render();
    const platform::gl::RenderStats& stats = renderer_->GetRenderer().Stats();
    EXPECT_EQ(stats.meshDraws, kBoxes - 1);
    // The eleven boxes split into the six with their own meshes, the four plain users of the
    // shared one (1, 7, 9 and 11) and the mirrored box 3.
    EXPECT_LE(stats.drawCalls, 3) << "one batch, the other users of the shared mesh, the mirror";
    for (int i = 0; i < kBoxes; ++i) {
        // Box centres at depth 14 under a 60 degree field of view.
        const float x = -3.85f + 0.7f * static_cast<float>(i);
        // Half the view height at depth 14 is 14 * tan(30), and it fills half the frame's height.
        // Pixels are square, so the same scale serves across: box 0 at -3.85 lies about 114 pixels
        // left of the middle, at column 20.
        const int px = static_cast<int>(kWidth * 0.5f + x / (14.0f * 0.57735f) * kHeight * 0.5f);
        const Rgb seen = At(px, kHeight / 2);
        if (i == 5) {
            EXPECT_TRUE(Near(seen, kBackground, 2)) << "box " << i << " is switched off";
        } else {
            EXPECT_TRUE(Near(seen, Color::Rgb(20 * i, 240 - 20 * i, 90), 3))
                << "box " << i << " " << seen.r << " " << seen.g << " " << seen.b;
        }
    }
}

// Meshes already on the GPU keep their shapes and colours when a large newcomer makes the
// shared buffers grow.
TEST_F(RendererTest, MeshesSurviveTheBuffersGrowing) {
    engine_.LoadFixture([&](platform::World& world) {
        platform::Camera& camera = AddCamera(world, 10.0f);
        camera.background = kBackground;
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.GetTransform().SetRotation(platform::Quat::Identity());
        AddMesh(world, MakeBox({0.5f, 0.5f, 0.5f}), Color::Rgb(230, 30, 30), {-1.5f, 0, 0})
            .MaterialInstance()
            .unlit = true;
        AddMesh(world, MakeBox({0.5f, 0.5f, 0.5f}), Color::Rgb(30, 30, 230), {1.5f, 0, 0})
            .MaterialInstance()
            .unlit = true;
    });
    Render();
    // At depth 10 the box's inner side, 1 unit out, falls 1 / 5.7735 * 240 = 42 pixels from the
    // middle, so 43 is just on the box.
    const Rgb leftBefore = At(kWidth / 2 - 43, kHeight / 2);
    const Rgb rightBefore = At(kWidth / 2 + 43, kHeight / 2);
    EXPECT_GT(leftBefore.r, 200);
    EXPECT_GT(rightBefore.b, 200);
    // Far more vertices than the buffers start with, behind the camera.
    AddMesh(engine_.World(), testing_support::MakeSlice(1.0f, 0.1f, 40000), Color::Rgb(0, 255, 0),
            {0, 0, -20});
    Render();
    // A slice has 4 triangles a side, 160000 here. The count shows that the newcomer was submitted
    // although it is out of view, so the boxes' colours below are read after the buffers had to
    // take it in.
    EXPECT_GT(renderer_->GetRenderer().Stats().triangles, 100000);
    EXPECT_TRUE(Near(At(kWidth / 2 - 43, kHeight / 2), Color::Rgb(230, 30, 30), 3));
    EXPECT_TRUE(Near(At(kWidth / 2 + 43, kHeight / 2), Color::Rgb(30, 30, 230), 3));
}

// A mesh edited into another shape, with another number of vertices, is drawn whole.
TEST_F(RendererTest, AMeshEditedToAnotherSizeIsDrawnWhole) {
    platform::MeshRenderer* renderer = nullptr;
    engine_.LoadFixture([&](platform::World& world) {
        platform::Camera& camera = AddCamera(world, 10.0f);
        camera.background = kBackground;
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.GetTransform().SetRotation(platform::Quat::Identity());
        renderer =
            &AddMesh(world, MakeBox({0.2f, 0.2f, 0.2f}), Color::Rgb(230, 30, 30), Vec3::Zero());
        renderer->MaterialInstance().unlit = true;
    });
    Render();
    // The box reaches only about 8 pixels from the middle, so this point is empty until the mesh
    // is changed.
    EXPECT_TRUE(Near(At(kWidth / 2 + 40, kHeight / 2), kBackground, 2));
    // A wide disc in the same mesh, with more vertices than the box.
    platform::Mesh& mesh = renderer->EditableMesh();
    // Copied by value, since the shared pointer returned here is gone at the end of the statement
    // and would take the mesh with it.
    const platform::Mesh wide = *testing_support::MakeSlice(1.5f, 0.5f, 32);
    mesh.vertices = wide.vertices;
    mesh.indices = wide.indices;
    // Set after the vertices, because there is one normal for each: the box had 24 and the disc
    // has 4 * 32 + 6 = 134.
    mesh.SetNormals(wide.Normals());
    // Without this the mesh would keep the small box's bounds, though its shape now reaches 1.5
    // units out.
    mesh.RecalculateBounds();
    Render();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Color::Rgb(230, 30, 30), 3));
    // The disc's edge lies about 62 pixels out, so this point is now covered; drawing only as many
    // indices as the box had would leave most of the disc missing.
    EXPECT_TRUE(Near(At(kWidth / 2 + 40, kHeight / 2), Color::Rgb(230, 30, 30), 3));
}
