/*
 * Checks the arithmetic that places UI on screens of different shapes. A canvas turns the screen
 * size into a scale and a size in canvas units; rects are then laid out in those units, each from
 * the box of its nearest ancestor with a rect, or from the canvas. The tests therefore call
 * SizeFor first and hand its result to CanvasBox. A last, separate test covers the range of an
 * image's fill amount.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

using platform::Canvas;
using platform::Image;
using platform::SceneObject;
using platform::UiRect;
using platform::Vec2;
using platform::World;
using testing_support::TestEngine;

namespace {

// The scale is in screen pixels per canvas unit, so canvasSize is the screen size divided by it.
struct ScreenCase {
    const char* name;
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
};

// The scale is the smaller of width / 1080 and height / 1920. The tablet gives 1.333 and 1, so 1,
// and the spare width widens the canvas to 1440. Landscape gives 1.778 and 0.5625, so the canvas
// is 3413.333 wide and still 1920 high.
const ScreenCase kScreens[] = {
    {"reference portrait", {1080, 1920}, 1.0f, {1080, 1920}},
    {"half-size portrait", {540, 960}, 0.5f, {1080, 1920}},
    {"tall phone", {1080, 2400}, 1.0f, {1080, 2400}},
    {"narrow phone", {720, 1600}, 2.0f / 3.0f, {1080, 2400}},
    {"tablet", {1440, 1920}, 1.0f, {1440, 1920}},
    {"landscape", {1920, 1080}, 0.5625f, {1920.0f / 0.5625f, 1920}},
};

// The tolerance is 0.01 units because some expected values, such as 1406.667, are written to three
// decimals.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// The anchor picks a point in the parent, the offset moves away from it, and the box is centred on
// the result.
UiRect& AddRect(World& w, SceneObject& parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    UiRect& r = w.CreateObject("rect", &parent).AddComponent<UiRect>();
    r.anchor = anchor;
    r.offset = offset;
    r.size = size;
    return r;
}

}  // namespace

TEST(UiLayout, CanvasScalesByTheSmallerRatioSoNothingIsCutOff) {
    TestEngine t;
    Canvas& canvas = t.World().CreateObject("canvas").AddComponent<Canvas>();
    for (const ScreenCase& c : kScreens) {
        EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-5f) << c.name;
        ExpectNear(canvas.SizeFor(c.screen), c.canvasSize, c.name);
        // The bottom-right screen pixel is the bottom-right canvas corner, both ways.
        ExpectNear(canvas.ScreenToCanvas(c.screen, c.screen), c.canvasSize, c.name);
        ExpectNear(canvas.CanvasToScreen(c.canvasSize, c.screen), c.screen, c.name);
    }
}

TEST(UiLayout, DegenerateScreensKeepTheCanvasFinite) {
    TestEngine t;
    Canvas& canvas = t.World().CreateObject("canvas").AddComponent<Canvas>();
    // A ratio of 0 would make the scale 0, and dividing the screen by it would give a canvas size
    // that is not finite; 1 is used instead.
    EXPECT_EQ(canvas.ScaleFor({0, 0}), 1.0f);
    // Here the reference is the divisor, so the ratios themselves would be infinite.
    canvas.referenceResolution = {0, 0};
    EXPECT_EQ(canvas.ScaleFor({1080, 1920}), 1.0f);
}

TEST(UiLayout, RectsAnchorInTheNearestParentRectOrTheCanvas) {
    TestEngine t;
    World& w = t.World();
    SceneObject& canvasObject = w.CreateObject("canvas");
    canvasObject.AddComponent<Canvas>();
    // A bottom bar, a button on its top-right corner, a badge inside a rect-less group under
    // the bar, and a corner label straight on the canvas.
    UiRect& bar = AddRect(w, canvasObject, {0.5f, 1.0f}, {0, -150}, {600, 200});
    UiRect& button = AddRect(w, bar.Object(), {1.0f, 0.0f}, {0, 0}, {100, 100});
    SceneObject& group = w.CreateObject("group", &bar.Object());
    // The group has no rect, so the badge is placed against the bar, one level further up.
    UiRect& badge = AddRect(w, group, {0.0f, 0.0f}, {0, 0}, {100, 100});
    UiRect& corner = AddRect(w, canvasObject, {0.0f, 0.0f}, {60, 60}, {100, 100});

    struct Case {
        const char* name;
        Vec2 screen;
        Vec2 barMin, buttonMin, badgeMin;
    };
    // On the reference screen the bar's centre is 540, 1920 - 150 = 1770, so its corner is 240,
    // 1670. The button is centred on the bar's top right, 840, 1670, and starts at 790, 1620; the
    // badge, on its top left, starts at 190, 1620. The narrow phone has a canvas 2400 high, which
    // moves the three down by 480.
    const Case cases[] = {
        {"reference portrait", {1080, 1920}, {240, 1670}, {790, 1620}, {190, 1620}},
        {"narrow phone", {720, 1600}, {240, 2150}, {790, 2100}, {190, 2100}},
        {"landscape", {1920, 1080}, {1406.667f, 1670}, {1956.667f, 1620}, {1356.667f, 1620}},
    };
    const Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    for (const Case& c : cases) {
        const Vec2 size = canvas.SizeFor(c.screen);
        ExpectNear(bar.CanvasBox(size).min, c.barMin, std::string(c.name) + " bar");
        ExpectNear(bar.CanvasBox(size).size, {600, 200}, std::string(c.name) + " bar size");
        ExpectNear(button.CanvasBox(size).min, c.buttonMin, std::string(c.name) + " button");
        ExpectNear(badge.CanvasBox(size).min, c.badgeMin, std::string(c.name) + " badge");
        // The centre is 60 from the canvas corner and half the size is 50, which leaves 10 on any
        // screen.
        ExpectNear(corner.CanvasBox(size).min, {10, 10}, std::string(c.name) + " corner");
    }
}

TEST(UiLayout, FillParentRectCoversTheWholeCanvasOnEveryScreen) {
    TestEngine t;
    World& w = t.World();
    SceneObject& canvasObject = w.CreateObject("canvas");
    const Canvas& canvas = canvasObject.AddComponent<Canvas>();
    // The offset and size are deliberately not zero: fillParent has to override them.
    UiRect& backdrop = AddRect(w, canvasObject, {0.0f, 0.0f}, {50, 50}, {10, 10});
    backdrop.fillParent = true;
    // Its centre is 50 above the bottom edge and it is 100 high, so it ends exactly at the edge.
    UiRect& footer = AddRect(w, backdrop.Object(), {0.5f, 1.0f}, {0, -50}, {100, 100});
    for (const ScreenCase& c : kScreens) {
        const Vec2 size = canvas.SizeFor(c.screen);
        ExpectNear(backdrop.CanvasBox(size).min, {0, 0}, c.name);
        ExpectNear(backdrop.CanvasBox(size).size, size, c.name);
        // What is anchored to its bottom edge stays on screen.
        ExpectNear(footer.CanvasBox(size).min, {size.x * 0.5f - 50, size.y - 100}, c.name);
    }
}

TEST(UiImage, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float in;
        float stored;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // it has to be stored as 0.
    const Case cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
        {3.0f, 1.0f},  {inf, 1.0f},  {-inf, 0.0f},   {std::nanf(""), 0.0f},
    };
    TestEngine t;
    Image& image = t.World().CreateObject("gauge").AddComponent<Image>();
    for (const Case& c : cases) {
        // Starting from 0.5 shows that the next call really stored something; a call that was
        // ignored would leave 0.5 behind.
        image.SetFillAmount(0.5f);
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.FillAmount(), c.stored) << "in " << c.in;
    }
}
