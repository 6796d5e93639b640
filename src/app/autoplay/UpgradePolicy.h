#pragma once

#include <optional>
#include <string_view>

namespace app {

// What the built-in player does with its coins on the title screen. Holding the upgrades
// keeps every level the same size, so a long run compares like with like.
enum class UpgradePolicy { Cheapest, None };

std::optional<UpgradePolicy> ParseUpgradePolicy(std::string_view name);
const char* UpgradePolicyName(UpgradePolicy policy);

}  // namespace app
