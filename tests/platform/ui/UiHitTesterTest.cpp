/*
 * Checks which UI element a screen point lands on and whether it holds the touch back from the
 * game world. The first test asks UiHitTester directly about fixed points on a known layout. The
 * second goes the whole way: it computes a button's centre on the screen, sends a touch there
 * through the engine and counts the clicks. The last covers objects that have no screen centre to
 * give.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

using platform::Button;
using platform::Canvas;
using platform::Image;
using platform::SceneObject;
using platform::UiHit;
using platform::UiHitTester;
using platform::UiRect;
using platform::Vec2;
using platform::World;
using testing_support::TestEngine;

namespace {

constexpr Vec2 kScreen{1080, 1920};

// The anchor is a fraction of the parent, with 0, 0 at the top left and y growing downwards. The
// offset is left alone, so the element is centred on its anchor point and can hang over the
// parent's edge.
SceneObject& AddElement(World& w, SceneObject& parent, const char* name, Vec2 anchor, Vec2 size) {
    SceneObject& o = w.CreateObject(name, &parent);
    UiRect& r = o.AddComponent<UiRect>();
    r.anchor = anchor;
    r.size = size;
    return o;
}

}  // namespace

TEST(UiHitTester, ReportsWhatSwallowsATouch) {
    TestEngine t;
    World& w = t.World();
    SceneObject& canvas = w.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    // Top strip: a blocking bar; middle: a see-through tint; bottom: a button with an icon.
    AddElement(w, canvas, "bar", {0.5f, 0.0f}, {1080, 200}).AddComponent<Image>().blocksTouches =
        true;
    AddElement(w, canvas, "tint", {0.5f, 0.5f}, {1080, 400}).AddComponent<Image>();
    SceneObject& button = AddElement(w, canvas, "button", {0.5f, 1.0f}, {400, 400});
    button.AddComponent<Button>();
    AddElement(w, button, "icon", {0.5f, 0.5f}, {100, 100}).AddComponent<Image>().blocksTouches =
        true;

    struct Case {
        const char* name;
        Vec2 point;
        const char* element;  // null: the touch reaches the game world
        bool onButton;
    };
    // At this screen size one canvas unit is one pixel. The bar covers y -100 to 100, the tint 760
    // to 1160, and the button x 340 to 740 from y 1720 down. The icon covers x 490 to 590 from y
    // 1870, so 400, 1850 hits the button beside it.
    const Case cases[] = {
        {"blocking bar", {540, 50}, "bar", false},
        {"see-through tint", {540, 960}, nullptr, false},
        {"empty screen", {540, 600}, nullptr, false},
        {"button", {400, 1850}, "button", true},
        {"icon inside the button", {540, 1920}, "icon", true},
    };
    UiHitTester hits;
    for (const Case& c : cases) {
        const UiHit hit = hits.Hit(w, c.point, kScreen);
        // A missing element is turned into text on both sides, so null and named results compare
        // the same way and a failure prints something readable.
        EXPECT_EQ(hit.element ? hit.element->Name() : "(world)", c.element ? c.element : "(world)")
            << c.name;
        // The icon is the element hit, yet the button reported is the one it sits in, so a tap on
        // the icon still counts for the button.
        EXPECT_EQ(hit.button == button.GetComponent<Button>(), c.onButton) << c.name;
        EXPECT_EQ(hits.IsOverBlockingUi(w, c.point, kScreen), c.element != nullptr) << c.name;
    }
}

TEST(UiHitTester, TappingAButtonsScreenCentreClicksItOnAnyScreen) {
    const Vec2 screens[] = {{1080, 1920}, {540, 960}, {720, 1600}, {1920, 1080}};
    for (const Vec2 screen : screens) {
        TestEngine t;
        // The touch input has to know the screen size before the tap, because the same pixel falls
        // on a different canvas point on each screen.
        t.Engine().GetTouch().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        int clicks = 0;
        SceneObject* corner = nullptr;
        const Canvas* canvasComponent = nullptr;
        t.LoadFixture([&](World& w) {
            SceneObject& canvas = w.CreateObject("canvas");
            canvasComponent = &canvas.AddComponent<Canvas>();
            SceneObject& panel = AddElement(w, canvas, "panel", {1.0f, 1.0f}, {500, 500});
            corner = &AddElement(w, panel, "corner", {0.0f, 0.0f}, {120, 120});
            corner->AddComponent<Button>().Bind("Corner", [&clicks] { ++clicks; });
        });
        const std::optional<Vec2> centre = UiHitTester::ScreenCentre(*corner, screen);
        ASSERT_TRUE(centre.has_value());
        // The panel is centred on the bottom-right corner; the button on the panel's top-left.
        const float scale = canvasComponent->ScaleFor(screen);
        // The panel is 500 wide and centred on the screen corner, so its top left is 250 canvas
        // units in. On 1920 x 1080 the scale is 0.5625, which gives 140.625 pixels and a centre at
        // 1779.375, 939.375.
        EXPECT_NEAR(centre->x, screen.x - 250 * scale, 0.01f);
        EXPECT_NEAR(centre->y, screen.y - 250 * scale, 0.01f);
        t.Engine().GetTouch().Down(0, centre->x, centre->y);
        // The press and the release each get a frame of their own, so the engine sees the finger
        // down before it sees it lifted.
        t.Frames(1);
        t.Engine().GetTouch().Up(0);
        t.Frames(1);
        EXPECT_EQ(clicks, 1) << screen.x << " x " << screen.y;
    }
}

TEST(UiHitTester, ScreenCentreNeedsARectOnACanvas) {
    TestEngine t;
    World& w = t.World();
    SceneObject& loose = w.CreateObject("loose");
    loose.AddComponent<UiRect>();
    SceneObject& canvas = w.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& bare = w.CreateObject("bare", &canvas);
    // Each object lacks one half of what is needed: loose has a rect but no canvas above it, bare
    // has a canvas but no rect.
    EXPECT_FALSE(UiHitTester::ScreenCentre(loose, kScreen).has_value());
    EXPECT_FALSE(UiHitTester::ScreenCentre(bare, kScreen).has_value());
}
