/*
 * Checks the two texts a booster button shows for a given level, its effect and its price, and the
 * price formula on its own. The price is 50 plus 10 per level and stops at the largest 32-bit
 * value.
 */
#include <gtest/gtest.h>

#include "flow/BoosterBehaviour.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/TextLabel.h"
#include "support/TestEngine.h"

namespace {

TEST(BoosterBehaviour, ShowsTheEffectAndThePriceOfTheNextLevel) {
    struct Case {
        bool isIngredients;
        int32_t level;
        const char* effect;
        const char* price;
    };
    // Ingredients show 10 plus the level. The other boosters show 1 plus a tenth of the level,
    // without a trailing zero: level 15 gives x2.5, level 10 gives x2. In the last row the effect,
    // 2147483657, is beyond 32 bits, so that sum needs a wider type.
    const Case cases[] = {
        {true, 0, "10", "50"},
        {true, 5, "15", "100"},
        {false, 0, "x1", "50"},
        {false, 1, "x1.1", "60"},
        {false, 3, "x1.3", "80"},
        {false, 10, "x2", "150"},
        {false, 15, "x2.5", "200"},
        {false, 20, "x3", "250"},
        // A store edited by hand: the price stops at the largest value instead of wrapping.
        {true, 2147483647, "2147483657", "2147483647"},
    };
    testing_support::TestEngine t;
    platform::World& w = t.World();
    platform::SceneObject& button = w.CreateObject("Booster");
    auto& booster = button.AddComponent<flow::BoosterBehaviour>();
    auto& effect = w.CreateObject("Effect", &button).AddComponent<platform::TextLabel>();
    auto& price = w.CreateObject("Price", &button).AddComponent<platform::TextLabel>();
    booster.textMultiplier = &effect;
    booster.textCoins = &price;
    for (const Case& c : cases) {
        booster.isIngredients = c.isIngredients;
        // One button serves all cases, so each call must rewrite both labels.
        booster.UpdateBooster(c.level);
        EXPECT_EQ(effect.text, c.effect) << c.level;
        EXPECT_EQ(price.text, c.price) << c.level;
    }
}

TEST(BoosterBehaviour, PriceGrowsByTenPerLevelWithoutMaximum) {
    EXPECT_EQ(flow::BoosterBehaviour::PriceFor(0), 50);
    EXPECT_EQ(flow::BoosterBehaviour::PriceFor(20), 250);
    EXPECT_EQ(flow::BoosterBehaviour::PriceFor(1000), 10050);
    EXPECT_EQ(flow::BoosterBehaviour::PriceFor(214748359), 2147483640);
    // The level before gives 2147483590 + 50 = 2147483640, which still fits; this one would give
    // 2147483650 and is capped.
    EXPECT_EQ(flow::BoosterBehaviour::PriceFor(214748360), 2147483647);
    EXPECT_EQ(flow::BoosterBehaviour::PriceFor(2147483647), 2147483647);
}

}  // namespace
