/*
 * Turns upgrade policies into names and back; an unknown name gives nullopt.
 */
#include "app/autoplay/UpgradePolicy.h"

namespace app {

std::optional<UpgradePolicy> ParseUpgradePolicy(std::string_view name) {
    // A new policy must be added to this list too, or its name will not parse.
    for (UpgradePolicy policy : {UpgradePolicy::Cheapest, UpgradePolicy::None}) {
        if (name == UpgradePolicyName(policy)) {
            return policy;
        }
    }
    return std::nullopt;
}

const char* UpgradePolicyName(UpgradePolicy policy) {
    switch (policy) {
        case UpgradePolicy::Cheapest:
            return "cheapest";
        case UpgradePolicy::None:
            return "none";
    }
    return "cheapest";
}

}  // namespace app
