#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SaturatingMath.h"
#include "platform/ui/TextLabel.h"

namespace flow {

// The face of one upgrade button on the title screen: the upgrade's current effect and the
// price of its next level.
class BoosterBehaviour : public platform::Component {
public:
    platform::Ref<platform::TextLabel> textMultiplier;
    platform::Ref<platform::TextLabel> textCoins;
    // The "Ingredients" button shows the slice count a level deals instead of a factor.
    bool isIngredients = false;

    // Shows the upgrade at `levelBooster`: "x1.3" (or "13" slices) and the price 80 at 3.
    void UpdateBooster(int32_t levelBooster);

    // 50 coins for the first level, 10 more for each after it; no maximum short of the largest
    // 32-bit value, where it stays.
    static int32_t PriceFor(int32_t levelBooster) {
        return platform::ClampToInt32(int64_t{10} * levelBooster + 50);
    }
};

}  // namespace flow
