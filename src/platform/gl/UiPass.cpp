/*
 * Turns the canvases' object trees into one list of vertices and draws it in a single call. Init
 * runs once. Each frame, Prepare walks the canvases through Visit, which hands the box, transform
 * and tint down the tree; AddImage and AddText make quads from what they find, and Push turns each
 * into four vertices in framebuffer pixels. Submit then draws whatever the last Prepare left in
 * vertices_. Depth testing is off, so the order of the list is the order of painting.
 */
#include "platform/gl/UiPass.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace platform::gl {

namespace {

// Positions arrive in framebuffer pixels with y down, so y is flipped on the way to clip space:
// pixel (0, 0) becomes (-1, 1), the top left corner. The shape and fill values are flat because
// they are the same at all four corners of a quad.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec2 a_fill;
layout(location = 5) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
flat out vec4 v_shape;
flat out vec2 v_fill;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_shape = a_shape;
    v_fill = a_fill;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0,
                       0.0, 1.0);
}
)";

// Shapes are distance functions in the element's own canvas units, so their edges stay one
// pixel soft at any scale; text reads the font atlas's distances the same way. The output is
// premultiplied, as the sprite atlas is.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec2 v_local;
flat in vec4 v_shape;
flat in vec2 v_fill;
in vec4 v_color;
uniform sampler2D u_sprites;
uniform sampler2D u_font;
out vec4 o_color;

float Edge(float d) {
    float w = max(fwidth(d), 1e-4);
    return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
    vec2 half_size = v_shape.xy;
    if (v_fill.x > -0.5) {
        vec2 at = (v_local + half_size) / max(2.0 * half_size, vec2(1e-4));
        float reached;
        if (v_fill.x < 0.5) {
            reached = at.x;
        } else if (v_fill.x < 1.5) {
            reached = 1.0 - at.y;
        } else {
            float angle = atan(v_local.x, -v_local.y);
            reached = (angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853;
        }
        if (reached > v_fill.y) discard;
    }
    float kind = v_shape.w;
    vec4 tint = vec4(v_color.rgb * v_color.a, v_color.a);
    if (kind < 0.5) {
        o_color = tint;
    } else if (kind < 1.5) {
        float r = min(v_shape.z, min(half_size.x, half_size.y));
        vec2 q = abs(v_local) - half_size + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        o_color = tint * Edge(d);
    } else if (kind < 2.5) {
        float d = (length(v_local / max(half_size, vec2(1e-4))) - 1.0) * min(half_size.x, half_size.y);
        o_color = tint * Edge(d);
    } else if (kind < 3.5) {
        o_color = texture(u_sprites, v_uv) * tint;
    } else {
        float d = texture(u_font, v_uv).r;
        float w = max(fwidth(d), 1e-4) * 0.7;
        o_color = tint * smoothstep(0.5 - w, 0.5 + w, d);
    }
}
)";

// These travel as floats in a_shape.w, and kFragment tells them apart by thresholds halfway
// between (0.5, 1.5 and so on). A change here needs the same change in the shader.
constexpr float kKindRect = 0;
constexpr float kKindRounded = 1;
constexpr float kKindEllipse = 2;
constexpr float kKindPicture = 3;
constexpr float kKindText = 4;

constexpr float kPressedScale = 0.94f;

// Clamps before converting, since a channel outside 0..1 would not fit a byte. 0.5 becomes 128.
std::array<uint8_t, 4> Bytes(Color c) {
    auto b = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

Color UiPass::Tint::Apply(Color c) const {
    const float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {(c.r + (luma - c.r) * grey) * multiply, (c.g + (luma - c.g) * grey) * multiply,
            (c.b + (luma - c.b) * grey) * multiply, c.a * alpha};
}

UiPass::Affine UiPass::Affine::Then(Vec2 shift, Vec2 centre, float degrees, Vec2 scale) const {
    // Screen y points down, so a positive angle turns anticlockwise as seen.
    const float r = degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    // Local: p -> R S (p - centre) + centre + shift, with R = [cs sn; -sn cs].
    const float la = cs * scale.x;
    const float lb = -sn * scale.x;
    const float lc = sn * scale.y;
    const float ld = cs * scale.y;
    // The translation is chosen so that `centre` lands exactly on centre + shift. Scaling by 0.94
    // about (100, 50) with no shift gives (6, 3), and 0.94 * 100 + 6 is 100 again.
    const float ltx = centre.x + shift.x - (la * centre.x + lc * centre.y);
    const float lty = centre.y + shift.y - (lb * centre.x + ld * centre.y);
    // The new step is applied to a point first and this transform after it, so a child's movement
    // is itself scaled and turned by its parents.
    return {a * la + c * lb, b * la + d * lb,        a * lc + c * ld,
            b * lc + d * ld, a * ltx + c * lty + tx, b * ltx + d * lty + ty};
}

bool UiPass::Init(RendererAssets& assets, std::string& error, std::string& warning) {
    if (!program_.Build(kVertex, kFragment, error)) {
        return false;
    }
    screenUniform_ = program_.Uniform("u_screen");
    // Sampler units are stored in the program, so setting them once is enough. They must agree
    // with the texture units Submit binds.
    glUseProgram(program_.Id());
    glUniform1i(program_.Uniform("u_sprites"), 0);
    glUniform1i(program_.Uniform("u_font"), 1);
    glUseProgram(0);

    sprites_.Build(assets.pictures);
    spriteTexture_.Upload(sprites_.Width(), sprites_.Height(), Texture::Format::Rgba8,
                          sprites_.Pixels().data(), true);
    // The font is moved out, so `assets` cannot supply it to a second Init.
    font_ = std::move(assets.font);
    if (font_.Baked()) {
        fontTexture_.Upload(font_.Width(), font_.Height(), Texture::Format::R8,
                            font_.Pixels().data(), false);
    } else {
        warning = "no font for the interface: text is not drawn";
    }

    // The locations match the layout qualifiers in kVertex. Location 3 reads four floats starting
    // at halfWidth and location 4 two starting at fillMethod, so the order of those Vertex fields
    // matters. The colour bytes are normalised back to 0..1.
    const StreamBuffer::Attribute attributes[] = {
        {0, 2, GL_FLOAT, false, offsetof(Vertex, x)},
        {1, 2, GL_FLOAT, false, offsetof(Vertex, u)},
        {2, 2, GL_FLOAT, false, offsetof(Vertex, localX)},
        {3, 4, GL_FLOAT, false, offsetof(Vertex, halfWidth)},
        {4, 2, GL_FLOAT, false, offsetof(Vertex, fillMethod)},
        {5, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
    };
    quads_.Init(sizeof(Vertex), attributes, std::size(attributes));
    return true;
}

void UiPass::Prepare(World& world, int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    for (const Canvas* canvas : canvases_.BottomFirst(world)) {
        // Push multiplies by this scale, so it has to be set before the canvas's children are
        // visited.
        pixelsPerUnit_ = canvas->ScaleFor(screen);
        const UiRect::Box whole{{0.0f, 0.0f}, canvas->SizeFor(screen)};
        const Transform& t = canvas->GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            Visit(t.Child(i).Object(), whole, Affine{}, Tint{});
        }
    }
}

// The tint comes by value and the transform is copied before it changes, so what a button or a
// moved object does reaches its own subtree and not its siblings.
void UiPass::Visit(SceneObject& object, const UiRect::Box& parentBox, const Affine& parentAffine,
                   Tint tint) {
    // An inactive object hides its whole subtree. A nested Canvas also ends the walk, because
    // Prepare starts a separate one for each canvas it is given, with that canvas's own scale.
    if (!object.ActiveSelf() || object.GetComponent<Canvas>()) {
        return;
    }
    // An object without a UiRect passes its parent's box on, so its children are laid out as if it
    // were not there.
    UiRect::Box box = parentBox;
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        box = rect->BoxWithin(parentBox);
    }
    Affine affine = parentAffine;
    const Transform& t = object.GetTransform();
    const Vec3 shift = t.LocalPosition();
    const Vec3 scale = t.LocalScale();
    // Only the turn about z is used. The identity test spares unrotated elements the conversion to
    // Euler angles.
    const float turn = t.LocalRotation() == Quat::Identity() ? 0.0f : t.LocalEulerAngles().z;
    if (shift.x != 0.0f || shift.y != 0.0f || scale.x != 1.0f || scale.y != 1.0f || turn != 0.0f) {
        affine = affine.Then({shift.x, shift.y}, box.Centre(), turn, {scale.x, scale.y});
    }
    if (const Button* button = object.GetComponent<Button>(); button && button->Enabled()) {
        if (!button->interactable) {
            // Moves grey 70% of the way to full, so nested disabled buttons approach 1 without
            // passing it: 0.7, then 0.91.
            tint.grey += (1.0f - tint.grey) * 0.7f;
            tint.multiply *= 0.85f;
            tint.alpha *= 0.75f;
        } else if (button->IsPressed()) {
            tint.multiply *= 0.8f;
            // The box is still the untransformed one, so its centre is right here even after a
            // shift: the shift already sits in `affine`, which is applied afterwards.
            affine = affine.Then({}, box.Centre(), 0.0f, {kPressedScale, kPressedScale});
        }
    }
    if (const Image* image = object.GetComponent<Image>(); image && image->Enabled()) {
        AddImage(*image, box, affine, tint);
    }
    if (const TextLabel* label = object.GetComponent<TextLabel>(); label && label->Enabled()) {
        AddText(*label, box, affine, tint);
    }
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Visit(t.Child(i).Object(), box, affine, tint);
    }
}

void UiPass::AddImage(const Image& image, const UiRect::Box& box, const Affine& affine, Tint tint) {
    const Color color = tint.Apply(image.color);
    // An image that would leave no visible pixel costs no quad.
    if (color.a <= 0.0f || image.FillAmount() <= 0.0f) {
        return;
    }
    const SpriteAtlas::Sprite& sprite = sprites_.Find(image.sprite);
    Quad q;
    q.box = box;
    q.color = color;
    switch (sprite.shape) {
        case SpriteAtlas::Shape::Rect:
            q.kind = kKindRect;
            break;
        case SpriteAtlas::Shape::RoundedRect:
            q.kind = kKindRounded;
            // The shader limits the radius to half the shorter side, so a small box turns into a
            // pill instead of breaking up.
            q.radius = sprite.cornerRadius;
            break;
        case SpriteAtlas::Shape::Pill:
            q.kind = kKindRounded;
            // A 200 by 60 box gets a radius of 30, which makes its short ends half circles.
            q.radius = std::min(box.size.x, box.size.y) * 0.5f;
            break;
        case SpriteAtlas::Shape::Ellipse:
            q.kind = kKindEllipse;
            break;
        case SpriteAtlas::Shape::Picture:
            q.kind = kKindPicture;
            q.u0 = sprite.u0;
            q.v0 = sprite.v0;
            q.u1 = sprite.u1;
            q.v1 = sprite.v1;
            break;
    }
    // A full image keeps the default fillMethod of -1, which switches off the fill test in
    // kFragment.
    if (image.FillAmount() < 1.0f) {
        q.fillAmount = image.FillAmount();
        // The numbers select the branches in kFragment: 0 fills from the left, 1 from the bottom,
        // and 2 clockwise from the top, so a radial amount of 0.25 shows the top right quarter.
        switch (image.fillMethod) {
            case Image::FillMethod::Horizontal:
                q.fillMethod = 0;
                break;
            case Image::FillMethod::Vertical:
                q.fillMethod = 1;
                break;
            case Image::FillMethod::Radial:
                q.fillMethod = 2;
                break;
        }
    }
    Push(q, affine);
}

void UiPass::AddText(const TextLabel& label, const UiRect::Box& box, const Affine& affine,
                     Tint tint) {
    const Color color = tint.Apply(label.color);
    if (label.text.empty() || !font_.Baked() || color.a <= 0.0f || label.fontSize <= 0.0f) {
        return;
    }
    const FontAtlas::Weight weight =
        label.bold ? FontAtlas::Weight::Bold : FontAtlas::Weight::Regular;
    // Font metrics are in pixels of the baked size, and this factor turns them into canvas units.
    const float s = label.fontSize / FontAtlas::kBasePixels;
    const std::string_view text = label.text;
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const float lineStep = font_.LineHeight(weight) * s;
    // Line steps count between baselines, so n lines add n - 1 of them to one ascent and descent.
    // The block is then centred vertically in the box, and text larger than the box spills out
    // evenly above and below.
    const float blockHeight = (font_.Ascent(weight) + font_.Descent(weight)) * s +
                              static_cast<float>(lines - 1) * lineStep;
    float baseline = box.Centre().y - blockHeight * 0.5f + font_.Ascent(weight) * s;
    Quad q;
    q.kind = kKindText;
    q.color = color;
    std::size_t start = 0;
    // For "a\nb" the starts are 0 and 2, and then 4, which is past the size of 3 and ends the
    // loop. The `<=` lets an empty line after a final newline pass through as well, in step with
    // the count in `lines`.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const float width = font_.MeasureLine(weight, line) * s;
        float x = box.min.x;
        if (label.align == TextLabel::Align::Centre) {
            x = box.Centre().x - width * 0.5f;
        } else if (label.align == TextLabel::Align::Right) {
            x = box.min.x + box.size.x - width;
        }
        // Starting again from 0 keeps the last character of one line from kerning with the first
        // of the next.
        uint32_t previous = 0;
        for (std::size_t i = 0; i < line.size();) {
            // The loop has no step of its own; NextCodePoint moves `i` past the bytes it reads.
            const uint32_t cp = NextCodePoint(line, i);
            x += font_.Kerning(weight, previous, cp) * s;
            previous = cp;
            const FontAtlas::Glyph& g = font_.Find(weight, cp);
            // A glyph with nothing to draw, such as a space, still advances the pen below.
            if (g.hasQuad) {
                q.box = {{x + g.x0 * s, baseline + g.y0 * s},
                         {(g.x1 - g.x0) * s, (g.y1 - g.y0) * s}};
                q.u0 = g.u0;
                q.v0 = g.v0;
                q.u1 = g.u1;
                q.v1 = g.v1;
                Push(q, affine);
            }
            x += g.advance * s;
        }
        baseline += lineStep;
        start = end + 1;
    }
}

void UiPass::Push(const Quad& q, const Affine& affine) {
    const float hw = q.box.size.x * 0.5f;
    const float hh = q.box.size.y * 0.5f;
    const std::array<uint8_t, 4> color = Bytes(q.color);
    // Top left, top right, bottom left, bottom right: the order the index pattern in StreamBuffer
    // expects.
    const float corners[4][4] = {
        {q.box.min.x, q.box.min.y, q.u0, q.v0},
        {q.box.min.x + q.box.size.x, q.box.min.y, q.u1, q.v0},
        {q.box.min.x, q.box.min.y + q.box.size.y, q.u0, q.v1},
        {q.box.min.x + q.box.size.x, q.box.min.y + q.box.size.y, q.u1, q.v1},
    };
    const float local[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    for (int k = 0; k < 4; ++k) {
        // Positions go through the transform and on to pixels, while the local coordinates stay in
        // canvas units around the box's centre. The shader can therefore measure corners and fills
        // without knowing about scale or rotation.
        const Vec2 p = affine.Apply({corners[k][0], corners[k][1]}) * pixelsPerUnit_;
        vertices_.push_back({p.x, p.y, corners[k][2], corners[k][3], local[k][0], local[k][1], hw,
                             hh, q.radius, q.kind, q.fillMethod, q.fillAmount, color});
    }
}

void UiPass::Submit(RenderStats& stats) {
    const std::size_t quadCount = vertices_.size() / 4;
    stats.uiQuads = static_cast<int>(quadCount);
    if (quadCount == 0) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colours are already multiplied by alpha, so the source factor is one; using
    // source alpha would apply it twice and darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.Id());
    glUniform2f(screenUniform_, static_cast<float>(width_), static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, spriteTexture_.Id());
    glActiveTexture(GL_TEXTURE1);
    // Without a baked font this binds texture 0, which does no harm because AddText then adds no
    // quads.
    glBindTexture(GL_TEXTURE_2D, fontTexture_.Id());
    quads_.Upload(vertices_.data(), quadCount);
    quads_.DrawQuads(0, quadCount);
    ++stats.drawCalls;
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    // Blending is switched off again, but depth testing and culling stay off, so a pass that needs
    // them must enable them itself.
    glDisable(GL_BLEND);
}

}  // namespace platform::gl
