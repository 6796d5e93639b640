/*
 * Builds the game's sounds by layering a few tones and noise bursts on a Synth, and publishes the
 * recipes as one table. Nothing is synthesised here: GameSounds hands out names with function
 * pointers, and a recipe runs when its function is called with a Synth. The recipes keep no state,
 * so running one does not affect another.
 */
#include "scenes/sounds/GameSounds.h"

namespace scenes {

namespace {

using platform::Synth;
using Wave = platform::Synth::Wave;

void MakeBlip(Synth& s) {
    s.Tone(0.0f, 0.06f, 880.0f, 880.0f, Wave::Square, 0.6f);
}

void MakeChest(Synth& s) {
    s.Noise(0.0f, 0.12f, 0.1f, 0.6f, false);
    s.Tone(0.05f, 0.25f, 500.0f, 1600.0f, Wave::Triangle, 0.5f);
    s.Tone(0.2f, 0.5f, 1760.0f, 1760.0f, Wave::Sine, 0.5f);
    s.Tone(0.26f, 0.45f, 2217.0f, 2217.0f, Wave::Sine, 0.35f);
}

// The three partials stand in the ratio 2:3:4 (1320, 1980, 2640), so they blend into one note; the
// higher the partial, the shorter and weaker it is.
void MakeChime(Synth& s) {
    s.Tone(0.0f, 0.45f, 1320.0f, 1320.0f, Wave::Sine, 0.7f);
    s.Tone(0.0f, 0.3f, 1980.0f, 1980.0f, Wave::Sine, 0.35f);
    s.Tone(0.0f, 0.2f, 2640.0f, 2640.0f, Wave::Sine, 0.15f);
}

void MakeClick(Synth& s) {
    s.Tone(0.0f, 0.03f, 1500.0f, 1100.0f, Wave::Triangle, 0.8f, 0.001f);
    s.Noise(0.0f, 0.006f, 0.9f, 0.4f, false);
}

void MakeCoin(Synth& s) {
    s.Tone(0.0f, 0.08f, 988.0f, 988.0f, Wave::Square, 0.6f);
    s.Tone(0.07f, 0.3f, 1319.0f, 1319.0f, Wave::Square, 0.6f);
}

void MakeFail(Synth& s) {
    s.Tone(0.0f, 0.18f, 392.0f, 380.0f, Wave::Triangle, 0.8f);
    s.Tone(0.16f, 0.4f, 262.0f, 240.0f, Wave::Triangle, 0.8f);
}

void MakeKey(Synth& s) {
    s.Tone(0.0f, 0.09f, 784.0f, 784.0f, Wave::Triangle, 0.7f);
    s.Tone(0.07f, 0.09f, 988.0f, 988.0f, Wave::Triangle, 0.7f);
    s.Tone(0.14f, 0.35f, 1175.0f, 1175.0f, Wave::Triangle, 0.7f);
    s.Tone(0.14f, 0.35f, 2350.0f, 2350.0f, Wave::Sine, 0.2f);
}

void MakePop(Synth& s) {
    s.Tone(0.0f, 0.09f, 900.0f, 260.0f, Wave::Sine, 1.0f, 0.002f);
    s.Noise(0.0f, 0.02f, 0.5f, 0.2f, false);
}

void MakePraise(Synth& s) {
    const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
    for (int i = 0; i < 4; ++i) {
        // The notes start 0.06 s apart and last 0.1 s, so each overlaps the next by 0.04 s; the
        // fourth starts at 0.18 s and is held for 0.3 s.
        s.Tone(0.06f * static_cast<float>(i), i == 3 ? 0.3f : 0.1f, notes[i], notes[i],
               Wave::Square, 0.5f);
    }
}

void MakeThud(Synth& s) {
    s.Tone(0.0f, 0.18f, 140.0f, 55.0f, Wave::Sine, 1.0f, 0.002f);
    s.Noise(0.0f, 0.05f, 0.2f, 0.5f, false);
}

void MakeWhoosh(Synth& s) {
    s.Noise(0.0f, 0.35f, 0.15f, 1.0f, true);
    s.Noise(0.05f, 0.25f, 0.4f, 0.3f, true);
}

void MakeWin(Synth& s) {
    const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
    for (int i = 0; i < 4; ++i) {
        s.Tone(0.12f * static_cast<float>(i), i == 3 ? 0.8f : 0.16f, notes[i], notes[i],
               Wave::Square, 0.5f);
        // The same note an octave lower, 523 becoming 261.5, with equal start and length so both
        // layers move together.
        s.Tone(0.12f * static_cast<float>(i), i == 3 ? 0.8f : 0.16f, notes[i] * 0.5f,
               notes[i] * 0.5f, Wave::Triangle, 0.35f);
    }
}

// A new sound needs its function above and a row here. The fallback is given by name, so the
// "blip" row and kFallbackSound must stay spelled alike.
constexpr platform::SoundRecipe kSounds[] = {
    {"blip", MakeBlip},     {"chest", MakeChest}, {"chime", MakeChime},   {"click", MakeClick},
    {"coin", MakeCoin},     {"fail", MakeFail},   {"key", MakeKey},       {"pop", MakePop},
    {"praise", MakePraise}, {"thud", MakeThud},   {"whoosh", MakeWhoosh}, {"win", MakeWin},
};

}  // namespace

platform::SoundSet GameSounds() {
    return {kSounds, kFallbackSound};
}

}  // namespace scenes
