#pragma once

#include <optional>
#include <string_view>

namespace app {

enum class Skill { Perfect, Good, Poor };

// How well the built-in player plays. Errors are standard deviations of normal draws; a
// perfect player makes none, sees everything and reacts from far away.
struct SkillTraits {
    // Timing error of a stacking tap around the moment the slice crosses the stack axis,
    // seconds. At the sweep's slow speed of about 5 units per second, 0.16 s is 0.8 units.
    float tapTimingError = 0.0f;
    // Chance that an object on the road is noticed at all.
    float noticeChance = 1.0f;
    // Aim error when steering onto a lane, world units (lanes are about 2 units apart).
    float steerAimError = 0.0f;
    // How far ahead of the car objects are noticed, world units (the car rides 5 per second).
    float lookAhead = 40.0f;
    // Spread of the time between two boost taps, as a fraction of the mean.
    float tapRhythmError = 0.0f;
};

SkillTraits TraitsOf(Skill skill);
std::optional<Skill> ParseSkill(std::string_view name);
const char* SkillName(Skill skill);

}  // namespace app
