/*
 * Gives each skill level its error sizes and its name. ParseSkill tries the levels against
 * SkillName, so text and level cannot drift apart.
 */
#include "app/autoplay/Skill.h"

namespace app {

SkillTraits TraitsOf(Skill skill) {
    switch (skill) {
        case Skill::Perfect:
            return {};
        case Skill::Good:
            // Values follow the field order of SkillTraits: tap timing, notice chance, steering
            // aim, look-ahead, tap rhythm.
            return {0.06f, 0.9f, 0.25f, 25.0f, 0.15f};
        case Skill::Poor:
            return {0.16f, 0.6f, 0.7f, 12.0f, 0.35f};
    }
    return {};
}

std::optional<Skill> ParseSkill(std::string_view name) {
    for (Skill skill : {Skill::Perfect, Skill::Good, Skill::Poor}) {
        if (name == SkillName(skill)) {
            return skill;
        }
    }
    return std::nullopt;
}

const char* SkillName(Skill skill) {
    switch (skill) {
        case Skill::Perfect:
            return "perfect";
        case Skill::Good:
            return "good";
        case Skill::Poor:
            return "poor";
    }
    return "perfect";
}

}  // namespace app
