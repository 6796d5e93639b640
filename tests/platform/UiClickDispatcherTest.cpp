/*
 * Drives touches through a whole engine and counts which buttons click. Each case builds its own
 * UiScene, which holds a canvas with one centred button and a map of clicks by button name, and
 * may add more elements in a setup function. Gestures feed the touch screen and run frames between
 * events, since a press, a move and a release are each judged in a frame. The cases cover where a
 * finger goes, what lies on top, changes made while it is held, and several fingers at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/UiClickDispatcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

using platform::Button;
using platform::Canvas;
using platform::Image;
using platform::SceneObject;
using platform::TextLabel;
using platform::UiRect;
using platform::Vec2;
using platform::World;
using testing_support::TestEngine;

namespace {

// The default screen is the canvas reference size, so screen pixels are canvas units here.
constexpr Vec2 kCentre{540, 960};
// The centred button covers x 390 to 690 and y 810 to 1110, so this point is well clear of it.
constexpr Vec2 kOutside{40, 40};

// A canvas with one 300 x 300 button "play" in the middle of the screen; every button made
// through it counts its clicks by name.
class UiScene {
public:
    explicit UiScene(std::function<void(UiScene&)> extra = nullptr) {
        t.LoadFixture([this, extra](World& w) {
            world = &w;
            canvas = &w.CreateObject("canvas");
            canvas->AddComponent<Canvas>();
            play = &AddButton(*canvas, "play", {0, 0}, {300, 300});
            // The setup runs after the main button exists, so what it adds to the same canvas
            // comes later among the siblings and lies on top.
            if (extra) {
                extra(*this);
            }
        });
    }

    SceneObject& AddElement(SceneObject& parent, const std::string& name, Vec2 offset, Vec2 size) {
        SceneObject& o = world->CreateObject(name, &parent);
        UiRect& r = o.AddComponent<UiRect>();
        r.offset = offset;
        r.size = size;
        return o;
    }
    Image& AddImage(SceneObject& parent, const std::string& name, Vec2 offset, Vec2 size,
                    bool blocks) {
        Image& image = AddElement(parent, name, offset, size).AddComponent<Image>();
        image.blocksTouches = blocks;
        return image;
    }
    Button& AddButton(SceneObject& parent, const std::string& name, Vec2 offset, Vec2 size) {
        SceneObject& o = AddElement(parent, name, offset, size);
        o.AddComponent<Image>();
        Button& b = o.AddComponent<Button>();
        // The name is copied into the callback, because a click comes long after this call has
        // returned.
        b.Bind(name, [this, name] { ++clicks[name]; });
        return b;
    }

    // Puts a finger down at the first point, moves it through the others a frame apart and
    // lifts it.
    void Gesture(const std::vector<Vec2>& path, int id = 0) {
        // The path must hold at least one point. The press gets a frame of its own, so that it is
        // seen before any move or release.
        t.Engine().GetTouch().Down(id, path.front().x, path.front().y);
        t.Frames(1);
        for (std::size_t i = 1; i < path.size(); ++i) {
            t.Engine().GetTouch().Move(id, path[i].x, path[i].y);
            t.Frames(1);
        }
        // The finger lifts where it last was. A path of one point is therefore a tap of two
        // frames, one for the press and one for the release.
        t.Engine().GetTouch().Up(id);
        t.Frames(1);
    }
    void Tap(Vec2 p) { Gesture({p}); }

    TestEngine t;
    World* world = nullptr;
    SceneObject* canvas = nullptr;
    Button* play = nullptr;
    std::map<std::string, int> clicks;
};

// Makes the object its parent's last child, which lies on top of its siblings.
void BringToFront(SceneObject& o) {
    // The parent has to be read first, because detaching clears it. Attaching again then adds the
    // object at the end of the child list.
    platform::Transform* parent = o.GetTransform().Parent();
    o.GetTransform().SetParent(nullptr, false);
    o.GetTransform().SetParent(parent, false);
}

}  // namespace

TEST(UiClick, ClickNeedsAPressAndAReleaseOnTheButton) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        int clicks;
    };
    // Only the two ends of the gesture matter, so sliding off and back on still clicks. The point
    // (685, 1105) lies 5 units inside the corner at (690, 1110).
    const Case cases[] = {
        {"tap inside", {kCentre}, 1},
        {"tap near the edge", {{685, 1105}}, 1},
        {"tap outside", {kOutside}, 0},
        {"released outside", {kCentre, kOutside}, 0},
        {"slid off and back on", {kCentre, kOutside, kCentre}, 1},
        {"pressed outside, released inside", {kOutside, kCentre}, 0},
    };
    for (const Case& c : cases) {
        UiScene s;
        s.Gesture(c.path);
        // Looking up a button that never clicked adds an entry of 0, so the cases that expect no
        // click need no special handling.
        EXPECT_EQ(s.clicks["play"], c.clicks) << c.name;
    }
}

TEST(UiClick, WhatLiesOnTopDecidesWhetherTheButtonClicks) {
    struct Case {
        const char* name;
        std::function<void(UiScene&)> setup;
        int clicks;
    };
    // The setups change one thing at a time around the same tap in the middle. An image that
    // blocks touches takes the tap only while it is enabled and lies above the button.
    const Case cases[] = {
        {"plain button", nullptr, 1},
        {"not interactable", [](UiScene& s) { s.play->interactable = false; }, 0},
        {"button component disabled", [](UiScene& s) { s.play->SetEnabled(false); }, 0},
        {"blocking image laid over it",
         [](UiScene& s) {
             s.AddImage(*s.canvas, "popup", {0, 0}, {1080, 1920}, true);
         },
         0},
        {"see-through image laid over it",
         [](UiScene& s) {
             s.AddImage(*s.canvas, "tint", {0, 0}, {1080, 1920}, false);
         },
         1},
        {"disabled blocking image laid over it",
         [](UiScene& s) {
             s.AddImage(*s.canvas, "popup", {0, 0}, {1080, 1920}, true).SetEnabled(false);
         },
         1},
        {"blocking image under it",
         [](UiScene& s) {
             s.AddImage(*s.canvas, "back", {0, 0}, {1080, 1920}, true);
             // The image was added after the button and would cover it, so the button has to be
             // moved to the front.
             BringToFront(s.play->Object());
         },
         1},
        {"blocking icon inside it",
         [](UiScene& s) {
             // The icon takes the touch, but it is a descendant of the button, so the press still
             // counts for the button.
             s.AddImage(s.play->Object(), "icon", {0, 0}, {100, 100}, true);
         },
         1},
        {"label inside it",
         [](UiScene& s) {
             s.AddElement(s.play->Object(), "label", {0, 0}, {300, 300}).AddComponent<TextLabel>();
         },
         1},
        {"inactive parent",
         [](UiScene& s) {
             SceneObject& panel = s.AddElement(*s.canvas, "panel", {0, 0}, {1080, 1920});
             s.play->Object().GetTransform().SetParent(&panel.GetTransform(), false);
             panel.SetActive(false);
         },
         0},
        {"blocking image on a lower canvas",
         [](UiScene& s) {
             SceneObject& low = s.world->CreateObject("low canvas");
             // The main canvas keeps its default order, which is above -1, so this image lies
             // below the button even though it was made later.
             low.AddComponent<Canvas>().sortOrder = -1;
             s.AddImage(low, "back", {0, 0}, {1080, 1920}, true);
         },
         1},
        {"blocking image on a higher canvas made earlier",
         [](UiScene& s) {
             // Lowering the main canvas puts the new one, which keeps the default order, on top
             // with its blocking image.
             s.canvas->GetComponent<Canvas>()->sortOrder = -1;
             SceneObject& high = s.world->CreateObject("high canvas");
             high.AddComponent<Canvas>();
             s.AddImage(high, "popup", {0, 0}, {1080, 1920}, true);
         },
         0},
    };
    for (const Case& c : cases) {
        UiScene s(c.setup);
        s.Tap(kCentre);
        EXPECT_EQ(s.clicks["play"], c.clicks) << c.name;
    }
}

TEST(UiClick, TheButtonOnTopOfAnOverlapWins) {
    struct Case {
        const char* name;
        std::function<void(UiScene&)> setup;
        const char* winner;
    };
    const Case cases[] = {
        {"later sibling",
         [](UiScene& s) {
             s.AddButton(*s.canvas, "later", {0, 0}, {300, 300});
         },
         "later"},
        {"child of the button",
         [](UiScene& s) {
             s.AddButton(s.play->Object(), "child", {0, 0}, {100, 100});
         },
         "child"},
        {"earlier sibling's child under a later sibling",
         [](UiScene& s) {
             s.AddButton(s.play->Object(), "child", {0, 0}, {100, 100});
             // A child lies above its own parent, but a later sibling lies above the earlier one
             // together with everything inside it.
             s.AddButton(*s.canvas, "later", {0, 0}, {300, 300});
         },
         "later"},
        {"higher canvas made earlier",
         [](UiScene& s) {
             // This canvas is made last but has the lower order, so order counts before age. Only
             // between canvases of equal order does the later one win.
             SceneObject& low = s.world->CreateObject("low canvas");
             low.AddComponent<Canvas>().sortOrder = -1;
             s.AddButton(low, "low", {0, 0}, {300, 300});
         },
         "play"},
        {"later canvas of the same order",
         [](UiScene& s) {
             SceneObject& later = s.world->CreateObject("later canvas");
             later.AddComponent<Canvas>();
             s.AddButton(later, "other", {0, 0}, {300, 300});
         },
         "other"},
    };
    for (const Case& c : cases) {
        UiScene s(c.setup);
        s.Tap(kCentre);
        int total = 0;
        for (const auto& [name, count] : s.clicks) {
            total += count;
        }
        EXPECT_EQ(s.clicks[c.winner], 1) << c.name;
        // The total shows that the buttons underneath did not click as well: a tap goes to one
        // button, not to each one it passes through.
        EXPECT_EQ(total, 1) << c.name;
    }
}

TEST(UiClick, AButtonChangedWhileHeldDoesNotClick) {
    struct Case {
        const char* name;
        std::function<void(UiScene&)> change;
    };
    const Case cases[] = {
        {"made non-interactable", [](UiScene& s) { s.play->interactable = false; }},
        {"hidden", [](UiScene& s) { s.play->Object().SetActive(false); }},
        {"destroyed", [](UiScene& s) { s.world->Destroy(s.play->Object()); }},
        {"covered by a popup",
         [](UiScene& s) {
             s.AddImage(*s.canvas, "popup", {0, 0}, {1080, 1920}, true);
         }},
    };
    for (const Case& c : cases) {
        UiScene s;
        s.t.Engine().GetTouch().Down(0, kCentre.x, kCentre.y);
        s.t.Frames(1);
        // The change falls between press and release, with a frame of its own to take effect.
        // After the destroying case the button pointer may be stale, so only the click counts are
        // read from here on.
        c.change(s);
        s.t.Frames(1);
        s.t.Engine().GetTouch().Up(0);
        // The second frame would also catch a click that arrives late.
        s.t.Frames(2);
        EXPECT_EQ(s.clicks["play"], 0) << c.name;
    }
}

TEST(UiClick, PressedLookFollowsTheHeldFinger) {
    UiScene s;
    platform::TouchScreen& touch = s.t.Engine().GetTouch();
    EXPECT_FALSE(s.play->IsPressed());
    // A finger id other than 0 shows that the button follows whichever finger pressed it.
    touch.Down(3, kCentre.x, kCentre.y);
    s.t.Frames(1);
    EXPECT_TRUE(s.play->IsPressed());
    // The pressed look goes when the finger slides off, but the press itself is kept, so coming
    // back restores the look and the release still clicks.
    touch.Move(3, kOutside.x, kOutside.y);
    s.t.Frames(1);
    EXPECT_FALSE(s.play->IsPressed());
    touch.Move(3, kCentre.x, kCentre.y);
    s.t.Frames(1);
    EXPECT_TRUE(s.play->IsPressed());
    touch.Up(3);
    s.t.Frames(1);
    EXPECT_FALSE(s.play->IsPressed());
    EXPECT_EQ(s.clicks["play"], 1);
}

TEST(UiClick, FingersClickIndependently) {
    // An offset of -700 puts the centre at y 960 - 700 = 260. That button covers 110 to 410, clear
    // of the main one, which starts at 810.
    UiScene s([](UiScene& scene) { scene.AddButton(*scene.canvas, "top", {0, -700}, {300, 300}); });
    platform::TouchScreen& touch = s.t.Engine().GetTouch();
    touch.Down(1, kCentre.x, kCentre.y);
    touch.Down(2, kCentre.x, kCentre.y - 700);
    s.t.Frames(1);
    // The second finger lifts off its button; the first still clicks.
    touch.Move(2, kOutside.x, kOutside.y);
    s.t.Frames(1);
    // Both fingers lift in the same frame, so each release has to be matched to its own press by
    // id.
    touch.Up(1);
    touch.Up(2);
    s.t.Frames(1);
    EXPECT_EQ(s.clicks["play"], 1);
    EXPECT_EQ(s.clicks["top"], 0);
}
