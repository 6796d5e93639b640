#include "flow/BoosterBehaviour.h"

#include "platform/NumberText.h"

namespace flow {

namespace {

// Slices a level deals before the "Ingredients" upgrade adds its own.
constexpr int32_t kBaseSlices = 10;

}  // namespace

void BoosterBehaviour::UpdateBooster(int32_t levelBooster) {
    if (textMultiplier) {
        if (isIngredients) {
            textMultiplier->text = platform::IntToText(int64_t{levelBooster} + kBaseSlices);
        } else {
            // Single precision on purpose: the factor reads 1.3, not 1.3000000000000003.
            const float factor = 1.0f + 0.1f * static_cast<float>(levelBooster);
            textMultiplier->text = "x" + platform::FloatToText(factor);
        }
    }
    if (textCoins) {
        textCoins->text = platform::IntToText(PriceFor(levelBooster));
    }
}

}  // namespace flow
