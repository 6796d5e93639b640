/*
 * Runs the zone flash by hand, one fixed step at a time, and compares what each renderer shows
 * with the colour it had before. A small zone group is built in the world, `Init` collects its
 * renderers, and `Step` is then called until it reports the end. `Init` has to come first, since
 * the steps work on what it collected. One test follows a full flash, the other shows that the
 * timing does not depend on having renderers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "car/MultiplierZoneFlash.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

using platform::Color;
using platform::Material;
using platform::MeshRenderer;
using platform::SceneObject;
using testing_support::TestEngine;

namespace {

// Each call makes a separate material, so renderers never share one and a colour seen on one says
// nothing about another.
std::shared_ptr<const Material> Paint(Color c) {
    auto m = std::make_shared<Material>();
    m->baseColor = c;
    return m;
}

// A zone group as the finish strip has them: two surfaces tagged "FinalRoad", the zone volume
// with its own cleared colour, and an inactive marker that must not be taken.
struct ZoneGroup {
    SceneObject* group = nullptr;
    MeshRenderer* surface = nullptr;
    MeshRenderer* border = nullptr;
    MeshRenderer* zone = nullptr;
    std::shared_ptr<const Material> white = Paint(Color::White());

    explicit ZoneGroup(platform::World& w) {
        group = &w.CreateObject("Multiplier 3");
        surface = &Renderer(w, "Surface", "FinalRoad", Color{0.2f, 0.8f, 0.2f, 1.0f});
        border = &Renderer(w, "Border", "FinalRoad", Color{0.1f, 0.1f, 0.5f, 1.0f});
        zone = &Renderer(w, "Zone", "MultiplierZone", Color{1.0f, 1.0f, 0.0f, 0.5f});
        // The instance's colour now differs from the shared yellow. Restoring the shared material
        // instead of the one in use would therefore show as yellow.
        zone->MaterialInstance().SetColor(Material::kBaseColor, Color::Clear());
        Renderer(w, "Passed", "Untagged", Color::Black()).Object().SetActive(false);
    }

    MeshRenderer& Renderer(platform::World& w, const char* name, const char* tag, Color c) {
        SceneObject& o = w.CreateObject(name, group);
        o.SetTag(tag);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(Paint(c));
        return r;
    }
};

}  // namespace

TEST(MultiplierZoneFlash, TogglesTheFinalRoadSurfacesAndRestoresEveryRenderer) {
    TestEngine t;
    t.LoadFixture([](platform::World&) {});
    ZoneGroup g(t.World());
    const Color surfaceColor = g.surface->GetMaterial().baseColor;
    const Color borderColor = g.border->GetMaterial().baseColor;

    car::MultiplierZoneFlash flash;
    flash.Init(*g.group);
    // Four renderers stand under the group; the inactive marker is left out.
    EXPECT_EQ(flash.RendererCount(), 3u);

    const float dt = 1.0f / 60.0f;
    int toggles = 0;
    bool white = false;
    int frames = 0;
    bool done = false;
    // The limit of 120 frames, twice the expected length, keeps a flash that never ends from
    // hanging the test.
    while (!done && frames < 120) {
        done = flash.Step(dt, g.white, 0.1f, 1.0f);
        ++frames;
        // On the last step the original materials are already back, so the colour checks for a
        // running flash no longer apply.
        if (done) {
            break;
        }
        if (flash.IsMultiplierZoneWhiteMat() != white) {
            ++toggles;
            white = flash.IsMultiplierZoneWhiteMat();
            if (toggles == 1) {
                // The first toggle comes once more than 0.1 s has passed.
                EXPECT_EQ(frames, 7);
            }
        }
        const Color expected = white ? Color::White() : surfaceColor;
        EXPECT_EQ(g.surface->GetMaterial().baseColor, expected) << frames;
        EXPECT_EQ(g.border->GetMaterial().baseColor, white ? Color::White() : borderColor);
        // Other tags never flash.
        EXPECT_EQ(g.zone->GetMaterial().baseColor, Color::Clear());
    }
    // One second at 60 frames per second: the end comes on the first frame past it, after
    // about nine toggles.
    EXPECT_TRUE(done);
    EXPECT_EQ(frames, 61);
    // A timer that restarts from zero toggles on frames 7, 14 and so on to 56, eight times. One
    // that carries the remainder over toggles on 7, 13 and so on to 55, nine times. Both are
    // accepted.
    EXPECT_GE(toggles, 8);
    EXPECT_LE(toggles, 9);
    EXPECT_EQ(g.surface->GetMaterial().baseColor, surfaceColor);
    EXPECT_EQ(g.border->GetMaterial().baseColor, borderColor);
    EXPECT_EQ(g.zone->GetMaterial().baseColor, Color::Clear());
    // Ended for good.
    EXPECT_TRUE(flash.Step(dt, g.white, 0.1f, 1.0f));
    EXPECT_EQ(g.surface->GetMaterial().baseColor, surfaceColor);
}

TEST(MultiplierZoneFlash, GroupWithoutRenderersStillEnds) {
    TestEngine t;
    t.LoadFixture([](platform::World&) {});
    SceneObject& empty = t.World().CreateObject("Empty");
    car::MultiplierZoneFlash flash;
    flash.Init(empty);
    auto white = Paint(Color::White());
    int frames = 0;
    // The body runs only for steps that return false, so 60 here means the end came on step 61, as
    // in the test with renderers.
    while (!flash.Step(1.0f / 60.0f, white, 0.1f, 1.0f)) {
        ++frames;
        EXPECT_FALSE(flash.IsMultiplierZoneWhiteMat());
    }
    EXPECT_EQ(frames, 60);
}
