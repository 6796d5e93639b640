#pragma once

#include <string_view>

namespace flow {

// The keys of everything the game remembers between launches, under the names the store
// has always used (a rename would lose every player's progress). Integer keys read 0 and text
// keys read empty when absent; no key is ever deleted.
namespace keys {

inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kCoins = "Coins";
// At most 3.
inline constexpr std::string_view kKeys = "Keys";
inline constexpr std::string_view kPower = "Power";
inline constexpr std::string_view kScore = "Score";
inline constexpr std::string_view kIngredients = "Ingredients";
// 1 = haptic pulses on, 0 = off; written 1 at every launch.
inline constexpr std::string_view kVibration = "Vibration";
// 1 = show the tutorial hands; written 1 at every launch.
inline constexpr std::string_view kTutoHand = "TutoHand";
// Texts: dates of the daily-reward streak.
inline constexpr std::string_view kFirstDateReward = "FirstDateReward";
inline constexpr std::string_view kLastDateReward = "LastDateReward";

// All ten, in the order above, for tools that list the progress.
inline constexpr std::string_view kAll[] = {kLevel,           kCoins,         kKeys,      kPower,
                                            kScore,           kIngredients,   kVibration, kTutoHand,
                                            kFirstDateReward, kLastDateReward};

}  // namespace keys
}  // namespace flow
