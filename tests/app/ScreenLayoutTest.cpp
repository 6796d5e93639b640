/*
 * Measures where a panel's visible elements land on the canvas for several screen shapes, without
 * rendering anything. The fixture switches the named panel on, finds its canvas, and works out the
 * box and shift that the panel inherits from its ancestors. Walk then goes down from the panel and
 * collects one placed box for each drawn element. The test compares these boxes with the canvas
 * size and, for listed names, with each other. Boxes and sizes are in canvas units; pixels only
 * enter through the screen size given to the canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameAppFixture.h"
#include "feedback/MoveTo1Pos.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace app_test {
namespace {

using platform::SceneObject;
using platform::UiRect;
using platform::Vec2;

// Today's phones, the old ones and tablets, at their usual pixel sizes.
struct Shape {
    const char* name;
    Vec2 screen;
};
// Width over height runs from about 0.46 on the tall phone to 0.75 on the tablet, so layouts are
// measured on screens both narrower and wider than 9:16 (0.56).
constexpr Shape kShapes[] = {
    {"9:16", {1080, 1920}},
    {"9:19.5", {1080, 2340}},
    {"3:4", {1536, 2048}},
};

// Where an element is drawn, in canvas units, as the interface pass places it: its rect in
// its parent's, moved by its transform. Elements gliding into place (the win card) are
// measured where they come to rest.
struct Placed {
    std::string name;
    UiRect::Box box;
};

// Depth first, parents before children. An inactive object ends its branch, so nothing below it is
// listed. An object without a rect hands its parent's box on unchanged. The shift is passed by
// value, so what one child adds never reaches its siblings.
void Walk(SceneObject& o, const UiRect::Box& parent, Vec2 shift, std::vector<Placed>& out) {
    if (!o.ActiveSelf()) {
        return;
    }
    UiRect::Box box = parent;
    if (const UiRect* rect = o.GetComponent<UiRect>()) {
        box = rect->BoxWithin(parent);
    }
    // The object's current offset is left out while it has this component, but its children still
    // inherit the shift gathered above it.
    if (!o.GetComponent<feedback::MoveTo1Pos>()) {
        const platform::Vec3 p = o.GetTransform().LocalPosition();
        shift = {shift.x + p.x, shift.y + p.y};
    }
    const auto* image = o.GetComponent<platform::Image>();
    const auto* label = o.GetComponent<platform::TextLabel>();
    // A rect that fills its parent is not listed, so it takes no part in the bounds or overlap
    // checks. Its children are still walked.
    const bool backdrop = o.GetComponent<UiRect>() && o.GetComponent<UiRect>()->fillParent;
    // Fully transparent images and labels without text draw nothing, so they may lie anywhere.
    if (!backdrop && ((image && image->color.a > 0.0f) || (label && !label->text.empty()))) {
        out.push_back({o.Name(), {{box.min.x + shift.x, box.min.y + shift.y}, box.size}});
    }
    // Children get the unshifted box and the shift separately. Adding the shift to the box here as
    // well would count it twice one level down.
    for (std::size_t i = 0; i < o.GetTransform().ChildCount(); ++i) {
        Walk(o.GetTransform().Child(i).Object(), box, shift, out);
    }
}

// The comparisons are strict, so boxes that merely touch do not overlap: one spanning 0 to 100 and
// another starting at 100 fail the test 100 < 100.
bool Overlap(const UiRect::Box& a, const UiRect::Box& b) {
    return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
           a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

class ScreenLayoutTest : public GameAppTest {
protected:
    // Everything drawn under the object named `root` on the game canvas, shown for the
    // measure, on a screen of `screen` pixels.
    std::vector<Placed> Layout(const char* root, Vec2 screen, Vec2& canvasSize) {
        platform::World& world = runner_.Engine().GetWorld();
        SceneObject* panel = world.FindByName(root);
        EXPECT_NE(panel, nullptr) << root;
        std::vector<Placed> placed;
        if (!panel) {
            return placed;
        }
        // Walk returns at once on an inactive object, so the panel is switched on for the measure
        // and put back afterwards, leaving the world as it was for the next shape. Ancestors are
        // not checked for being active.
        const bool wasActive = panel->ActiveSelf();
        panel->SetActive(true);
        const platform::Transform* t = &panel->GetTransform();
        // Climbs from the panel itself to the nearest object with a canvas; each root must have
        // one at or above it.
        while (t->Parent() && !t->Object().GetComponent<platform::Canvas>()) {
            t = t->Parent();
        }
        const auto* canvas = t->Object().GetComponent<platform::Canvas>();
        canvasSize = canvas->SizeFor(screen);
        Walk(*panel, PanelParentBox(*panel, canvasSize), ParentShift(*panel), placed);
        panel->SetActive(wasActive);
        return placed;
    }

    // The box the panel's own rect is resolved in. Rects are gathered from the inside out but
    // applied from the outside in, because each box can only be computed once the one around it is
    // known. The canvas object's own rect is not part of the chain.
    static UiRect::Box PanelParentBox(SceneObject& panel, Vec2 canvasSize) {
        std::vector<const UiRect*> chain;
        for (const platform::Transform* t = panel.GetTransform().Parent(); t; t = t->Parent()) {
            if (t->Object().GetComponent<platform::Canvas>()) {
                break;
            }
            if (const UiRect* r = t->Object().GetComponent<UiRect>()) {
                chain.push_back(r);
            }
        }
        UiRect::Box box{{0.0f, 0.0f}, canvasSize};
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            box = (*it)->BoxWithin(box);
        }
        return box;
    }

    // Sums the offsets of the ancestors below the canvas. The panel's own offset is left out
    // because Walk adds it.
    static Vec2 ParentShift(SceneObject& panel) {
        Vec2 shift{0.0f, 0.0f};
        for (const platform::Transform* t = panel.GetTransform().Parent(); t; t = t->Parent()) {
            if (t->Object().GetComponent<platform::Canvas>()) {
                break;
            }
            shift = {shift.x + t->LocalPosition().x, shift.y + t->LocalPosition().y};
        }
        return shift;
    }
};

// Every panel, the head-up display and the hints fit on each shape of screen: all that they
// draw lies on the canvas, and the counters and buttons that share a screen never overlap.
TEST_F(ScreenLayoutTest, EveryScreenFitsOnPhonesAndTablets) {
    Run("frames 3");
    struct Screen {
        const char* root;
        // Names of drawn elements that must not overlap, pair by pair. An empty list leaves only
        // the check against the canvas edges.
        std::vector<std::string> apart;
    };
    const Screen screens[] = {
        {"Hud", {"CoinCounter", "KeyCounter", "LevelText"}},
        {"TitleScreen",
         {"StartButton", "DailyRewardButton", "VibrationButton", "SoundButton", "IngredientsButton",
          "PowerButton", "ScoreButton"}},
        {"WinPanel", {"NextLevelButton", "RestartButton", "MenuButton"}},
        {"DailyCalendar", {}},
        {"ChestRoom", {}},
        {"GaugePanel", {}},
        {"TutoMove", {}},
        {"TutoSpam", {}},
        {"TutoStack", {}},
    };
    for (const Shape& shape : kShapes) {
        for (const Screen& s : screens) {
            Vec2 canvas;
            const std::vector<Placed> placed = Layout(s.root, shape.screen, canvas);
            // A panel that draws nothing would otherwise pass, since the loop over its elements
            // would have nothing to check.
            EXPECT_FALSE(placed.empty()) << s.root;
            for (const Placed& p : placed) {
                const std::string where = std::string(shape.name) + " " + s.root + " " + p.name;
                // Half a canvas unit of slack on each side: a left edge at -0.4 passes, one at
                // -0.6 fails.
                EXPECT_GE(p.box.min.x, -0.5f) << where;
                EXPECT_GE(p.box.min.y, -0.5f) << where;
                EXPECT_LE(p.box.min.x + p.box.size.x, canvas.x + 0.5f) << where;
                EXPECT_LE(p.box.min.y + p.box.size.y, canvas.y + 0.5f) << where;
            }
            for (std::size_t i = 0; i < s.apart.size(); ++i) {
                // Starting at i + 1 takes each pair once and never pairs an element with itself;
                // the seven title buttons give 21 pairs.
                for (std::size_t j = i + 1; j < s.apart.size(); ++j) {
                    const Placed* a = nullptr;
                    const Placed* b = nullptr;
                    for (const Placed& p : placed) {
                        a = p.name == s.apart[i] ? &p : a;
                        b = p.name == s.apart[j] ? &p : b;
                    }
                    // A listed name must belong to an object that is itself drawn and active. A
                    // miss ends the whole test here, before the null pointer is used.
                    ASSERT_TRUE(a && b) << s.root << " " << s.apart[i] << " " << s.apart[j];
                    EXPECT_FALSE(Overlap(a->box, b->box))
                        << shape.name << " " << a->name << " and " << b->name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace app_test
