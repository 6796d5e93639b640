#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec2.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/RendererAssets.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/SpriteAtlas.h"
#include "platform/gl/StreamBuffer.h"
#include "platform/gl/Texture.h"
#include "platform/ui/CanvasStack.h"
#include "platform/ui/UiRect.h"

namespace platform {
class Canvas;
class Image;
class SceneObject;
class TextLabel;
class World;
}  // namespace platform

namespace platform::gl {

// The interface part of a frame, over the 3D scene: every enabled Canvas on an active object,
// lower sortOrder first (ties in hierarchy order), each scaled from its reference resolution to
// the framebuffer as Canvas::ScaleFor says. Within a canvas, elements draw in hierarchy order,
// an Image before a TextLabel on the same object. A UI object's local position (x, y in
// canvas units, y down) moves it and its children on top of their rect placement, so an icon
// carried by its transform is drawn centred where its transform says; its local scale and
// rotation about z scale and turn them about its rect's centre. A Button gives its subtree a
// pressed look (darker, a little smaller) while IsPressed, and a disabled look (greyed, faded)
// while not interactable. The whole interface is one draw call. Needs a current context.
class UiPass {
public:
    // Paints the pictures and uploads them and the font, which it takes from `assets`. False
    // only when the shader does not build; an unbaked font leaves a message in `warning` and
    // text undrawn.
    bool Init(RendererAssets& assets, std::string& error, std::string& warning);
    void Prepare(World& world, int width, int height);
    void Submit(RenderStats& stats);

private:
    // The look a button gives to everything under it.
    struct Tint {
        float multiply = 1.0f;
        float grey = 0.0f;
        float alpha = 1.0f;
        Color Apply(Color c) const;
    };
    // Canvas units to canvas units: x' = a x + c y + tx, y' = b x + d y + ty.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        // This, after turning by `degrees` and scaling by `scale` about `centre`, then moving
        // by `shift`.
        Affine Then(Vec2 shift, Vec2 centre, float degrees, Vec2 scale) const;
    };
    struct Vertex {
        float x, y;
        float u, v;
        float localX, localY;
        float halfWidth, halfHeight, radius, kind;
        float fillMethod, fillAmount;
        std::array<uint8_t, 4> color;
    };
    struct Quad {
        UiRect::Box box;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float kind = 0;
        float radius = 0;
        float fillMethod = -1;
        float fillAmount = 1;
        Color color;
    };
    void Visit(SceneObject& object, const UiRect::Box& parentBox, const Affine& affine, Tint tint);
    void AddImage(const Image& image, const UiRect::Box& box, const Affine& affine, Tint tint);
    void AddText(const TextLabel& label, const UiRect::Box& box, const Affine& affine, Tint tint);
    void Push(const Quad& quad, const Affine& affine);

    ShaderProgram program_;
    GLint screenUniform_ = -1;
    FontAtlas font_;
    SpriteAtlas sprites_;
    Texture fontTexture_;
    Texture spriteTexture_;
    StreamBuffer quads_;

    // This frame.
    int width_ = 0;
    int height_ = 0;
    float pixelsPerUnit_ = 1.0f;
    CanvasStack canvases_;
    std::vector<Vertex> vertices_;
};

}  // namespace platform::gl
