/*
 * Checks the bottom-to-top order in which a CanvasStack lists a world's canvases, with disabled
 * and inactive ones left out. Canvases are created out of order on purpose, so creation order
 * alone cannot give the expected result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasStack.h"
#include "support/TestEngine.h"

using platform::Canvas;
using platform::CanvasStack;
using platform::SceneObject;
using platform::World;
using testing_support::TestEngine;

// Drawing and touching both read this order, so the canvas drawn on top is the one touched.
TEST(CanvasStack, ListsEnabledActiveCanvasesBySortOrderThenHierarchyOrder) {
    TestEngine t;
    World& w = t.World();
    Canvas& high = w.CreateObject("high").AddComponent<Canvas>();
    high.sortOrder = 5;
    Canvas& first = w.CreateObject("first").AddComponent<Canvas>();
    SceneObject& holder = w.CreateObject("holder");
    Canvas& nested = w.CreateObject("nested", &holder).AddComponent<Canvas>();
    w.CreateObject("disabled").AddComponent<Canvas>().SetEnabled(false);
    SceneObject& hidden = w.CreateObject("hidden");
    hidden.AddComponent<Canvas>();
    hidden.SetActive(false);
    Canvas& low = w.CreateObject("low").AddComponent<Canvas>();
    low.sortOrder = -1;

    CanvasStack stack;
    // Sorted by sortOrder: low at -1, then first and nested, which keep the default and so tie,
    // then high at 5. The tie is settled by hierarchy order, where nested counts at its parent's
    // place.
    const std::vector<Canvas*> expected{&low, &first, &nested, &high};
    EXPECT_EQ(stack.BottomFirst(w), expected);
    // Kept lists are refilled, not appended to.
    EXPECT_EQ(stack.BottomFirst(w), expected);
}
