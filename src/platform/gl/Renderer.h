#pragma once

#include <memory>
#include <string>

#include "platform/gl/GlFunctions.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/RendererAssets.h"
#include "platform/gl/ScenePass.h"
#include "platform/gl/UiPass.h"

namespace platform {
class ParticleField;
class World;
}  // namespace platform

namespace platform::gl {

// Where a frame goes: a framebuffer (0 for the window's) of this many pixels.
struct RenderTarget {
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
};

// Draws a world as its data components describe it: the 3D scene through its camera
// (ScenePass), then the interface over it (UiPass). It only reads the world. Needs a current
// OpenGL ES 3.0 context whose functions were loaded with LoadGlFunctions, for its whole life;
// the same context must be current for every call.
class Renderer {
public:
    // Builds the shaders, paints the pictures and uploads them and the font (tens of
    // milliseconds). Null with the reason in `error` when the context cannot run the shaders.
    static std::unique_ptr<Renderer> Create(RendererAssets assets, std::string& error);

    // Draws one frame. Submits GL commands only: the caller presents or reads the frame.
    // Allocates nothing once the buffers have grown to the scene.
    void Render(World& world, const ParticleField& particles, const RenderTarget& target);

    const RenderStats& Stats() const { return stats_; }
    // What the renderer had to do without (an unbaked font), for the app to tell the player;
    // empty when nothing is missing.
    const std::string& Warning() const { return warning_; }

private:
    Renderer() = default;

    ScenePass scene_;
    UiPass ui_;
    RenderStats stats_;
    std::string warning_;
};

}  // namespace platform::gl
