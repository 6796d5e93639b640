#pragma once

#include <cstdint>

// What a host (the desktop window, the simulator, the browser page) must provide: the
// checklist for the next platform. The desktop's and the browser's main files are worked
// examples; the simulator provides the same with stand-ins.
//
// Once, at start:
//  1. Window and GL context: an OpenGL ES 3.0 (WebGL 2) context current on the main thread for
//     the renderer's whole life, and the renderer's GL functions loaded through the host's own
//     lookup (gl::LoadGlFunctions). Nothing the renderer compiles opens a library.
//  2. Font bytes: the interface's two faces, regular and bold, baked into a gl::FontAtlas
//     (FontAtlas::Bake from TrueType bytes, or FontAtlas::Load of an earlier bake) and handed to
//     gl::Renderer::Create in RendererAssets, beside the pictures the game's content hands over.
//  3. Storage medium: a StorageMedium under the PreferenceStore (FileMedium on a desktop), which
//     survives the process and a power cut; where the host has threads and the medium's writes
//     flush a device, the store writes it in the background (PreferenceStore::Writing).
//  4. Audio output: an AudioOutput that synthesises the game's SoundSet at its own rate and
//     mixes it with the Mixer; RecordingAudioOutput stands in where there is no sound.
//  5. Haptics: a Haptics motor (a no-op where there is none).
//  6. Clock: a Clock giving the player's local date.
//  7. A seed for the game's random numbers.
// Then, every frame, around the app host's one frame (app::AppHost::Frame):
//  8. Input: every finger into the engine's TouchScreen (Down, Move, Up by id, in drawable
//     pixels with the origin top-left), the screen size on every resize, and every finger
//     lifted when the window or page loses focus.
//  9. Time: the seconds since the last frame, paced to Engine::TargetFrameRate; while hidden the
//     host pauses the app host, and on resume restarts its timing so the first step back is not
//     the whole pause.
// 10. Drawing: gl::Renderer::Render of the world and the app host's particles, then present.
// 11. Quitting when the app host says the game asked to.
namespace platform {

class AudioOutput;
class Clock;
class Haptics;
class PreferenceStore;

// The services of the checklist above that the app host holds for the whole run. The
// references outlive it.
struct HostServices {
    PreferenceStore& store;
    Clock& clock;
    Haptics& haptics;
    AudioOutput& audio;
    // A clock reading for play, fixed for reproducible runs.
    uint64_t seed = 1;
};

}  // namespace platform
