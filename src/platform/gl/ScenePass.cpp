/*
 * Turns the world into one frame of 3D drawing in two stages. Prepare reads the camera, walks the
 * object tree into opaque and see-through items, lights and effect quads, and sorts the items
 * without issuing GL commands. Submit then uploads meshes, fills a float texture with one row per
 * drawn item, and draws opaque items, lines, see-through items and particles in that order. The
 * row layout is shared between WriteRow and the lit vertex shader, so both must change together.
 * Items hold mesh pointers from Prepare to Submit, so the meshes must stay alive in between.
 */
#include "platform/gl/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/CameraShaker.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleField.h"
#include "platform/ui/Canvas.h"

namespace platform::gl {

namespace {

// Each drawn renderer is one row of the object table (see ScenePass::ObjectRow): a batch over
// many meshes finds its row through the slot every vertex carries, an instanced draw of one
// mesh through the instance number.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_slot;
uniform mat4 u_viewProjection;
uniform highp sampler2D u_objects;
uniform int u_firstRow;
out vec3 v_world;
out vec3 v_normal;
flat out vec4 v_color;
flat out vec2 v_paint;
void main() {
    int row = u_firstRow < 0 ? int(a_slot + 0.5) : u_firstRow + gl_InstanceID;
    ivec2 at = ivec2((row % 128) * 8, row / 128);
    vec4 p = vec4(a_position, 1.0);
    vec3 world = vec3(dot(texelFetch(u_objects, at, 0), p),
                      dot(texelFetch(u_objects, at + ivec2(1, 0), 0), p),
                      dot(texelFetch(u_objects, at + ivec2(2, 0), 0), p));
    v_world = world;
    v_normal = vec3(dot(texelFetch(u_objects, at + ivec2(3, 0), 0).xyz, a_normal),
                    dot(texelFetch(u_objects, at + ivec2(4, 0), 0).xyz, a_normal),
                    dot(texelFetch(u_objects, at + ivec2(5, 0), 0).xyz, a_normal));
    v_color = texelFetch(u_objects, at + ivec2(6, 0), 0);
    vec4 paint = texelFetch(u_objects, at + ivec2(7, 0), 0);
    v_paint = paint.xy;
    // A mesh nobody draws this frame is moved wholly outside the clip volume.
    gl_Position = paint.z > 0.5 ? u_viewProjection * vec4(world, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

// Half-Lambert diffuse keeps the shadowed side of a slice readable; the highlight grows
// tighter and brighter with smoothness.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
flat in vec4 v_color;
flat in vec2 v_paint;
uniform vec3 u_cameraPosition;
uniform int u_directionalCount;
uniform vec3 u_direction[2];
uniform vec3 u_directionalColor[2];
uniform int u_pointCount;
uniform vec3 u_pointPosition[4];
uniform vec3 u_pointColor[4];
uniform float u_pointRange[4];
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
out vec4 o_color;

vec3 Shade(vec3 n, vec3 l, vec3 v, vec3 light) {
    float facing = dot(n, l);
    float wrap = facing * 0.5 + 0.5;
    vec3 h = normalize(l + v);
    float smoothness = v_paint.x;
    float shininess = exp2(2.0 + smoothness * 9.0);
    float highlight = facing > 0.0 ? pow(max(dot(n, h), 0.0), shininess) * smoothness * 0.7 : 0.0;
    return light * (wrap * wrap * v_color.rgb + highlight);
}

void main() {
    if (v_paint.y > 0.5) {
        o_color = v_color;
        return;
    }
    float len = length(v_normal);
    vec3 n = len > 1e-6 ? v_normal / len : vec3(0.0, 1.0, 0.0);
    vec3 v = normalize(u_cameraPosition - v_world);
    vec3 c = v_color.rgb * mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    for (int i = 0; i < 2; ++i) {
        if (i >= u_directionalCount) break;
        c += Shade(n, -u_direction[i], v, u_directionalColor[i]);
    }
    for (int i = 0; i < 4; ++i) {
        if (i >= u_pointCount) break;
        vec3 d = u_pointPosition[i] - v_world;
        float dist = max(length(d), 1e-4);
        float fall = clamp(1.0 - dist / u_pointRange[i], 0.0, 1.0);
        c += Shade(n, d / dist, v, u_pointColor[i] * fall * fall);
    }
    o_color = vec4(c, v_color.a);
}
)";

// Corners arrive in world space, already turned towards the camera by AddLine and AddParticles, so
// no object table is needed.
constexpr const char* kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// With u_round at 1 the quad becomes a soft disc: r is 0 at the centre and 1 at the middle of an
// edge, the mask is full up to 0.6, half at 0.8 and zero from 1.0, which hides the corners. With
// u_round at 0, as for lines, the mask is 1 throughout.
constexpr const char* kEffectFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform float u_round;
out vec4 o_color;
void main() {
    float r = length(v_uv * 2.0 - 1.0);
    float mask = mix(1.0, 1.0 - smoothstep(0.6, 1.0, r), u_round);
    o_color = vec4(v_color.rgb, v_color.a * mask);
}
)";

// The lit shader blends these two by the normal's y: straight up takes only the sky colour,
// straight down only the ground colour, and sideways half of each.
constexpr Vec3 kSkyAmbient{0.62f, 0.65f, 0.72f};
constexpr Vec3 kGroundAmbient{0.42f, 0.38f, 0.36f};
// Used only when a scene has no light: from above, a little behind the usual camera.
constexpr Vec3 kDefaultLightDirection{0.3f, -0.85f, 0.43f};

// Clamps before converting, so out-of-range channels cannot wrap around in a byte: 0.5 becomes
// 127.5 and rounds to 128, and 1.7 becomes 255.
std::array<uint8_t, 4> Bytes(Color c) {
    auto b = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Not clamped, so an intensity above 1 brightens beyond the plain colour. Alpha is dropped.
Vec3 Rgb(Color c, float intensity) {
    return Vec3{c.r, c.g, c.b} * intensity;
}

}  // namespace

ScenePass::~ScenePass() {
    if (objectTable_) {
        glDeleteTextures(1, &objectTable_);
    }
}

bool ScenePass::Init(std::string& error) {
    if (!litProgram_.Build(kLitVertex, kLitFragment, error) ||
        !effectProgram_.Build(kEffectVertex, kEffectFragment, error)) {
        return false;
    }
    const ShaderProgram& p = litProgram_;
    // Filled by position, so this order must follow the order of the fields in lit_. The plain
    // name of a uniform array gives the location of its first element, which lets Submit set a
    // whole array in one call.
    lit_ = {p.Uniform("u_viewProjection"),   p.Uniform("u_objects"),
            p.Uniform("u_firstRow"),         p.Uniform("u_cameraPosition"),
            p.Uniform("u_directionalCount"), p.Uniform("u_direction"),
            p.Uniform("u_directionalColor"), p.Uniform("u_pointCount"),
            p.Uniform("u_pointPosition"),    p.Uniform("u_pointColor"),
            p.Uniform("u_pointRange"),       p.Uniform("u_skyAmbient"),
            p.Uniform("u_groundAmbient")};
    glGenTextures(1, &objectTable_);
    glBindTexture(GL_TEXTURE_2D, objectTable_);
    // Read texel by texel: a float texture is complete for that without filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    effect_ = {effectProgram_.Uniform("u_viewProjection"), effectProgram_.Uniform("u_round")};
    // The leading numbers are the input locations of the effect vertex shader. Colour travels as
    // four bytes and reaches the shader as a vec4.
    const StreamBuffer::Attribute attributes[] = {
        {0, 3, GL_FLOAT, false, offsetof(EffectVertex, position)},
        {1, 2, GL_FLOAT, false, offsetof(EffectVertex, u)},
        {2, 4, GL_UNSIGNED_BYTE, true, offsetof(EffectVertex, color)},
    };
    effects_.Init(sizeof(EffectVertex), attributes, std::size(attributes));
    return true;
}

// Starts by emptying everything the previous frame left; clearing the vectors keeps their storage
// for reuse. Without a camera only the background is set, and Submit then does no more than clear.
void ScenePass::Prepare(World& world, const ParticleField& particles, int width, int height) {
    opaque_.clear();
    transparent_.clear();
    effectVertices_.clear();
    lineQuads_ = 0;
    particleQuads_ = 0;
    lights_ = {};
    const Camera* camera = world.FindInstance<Camera>();
    haveCamera_ = camera != nullptr;
    background_ = camera ? camera->background : Color::Rgb(30, 30, 36);
    if (!camera) {
        return;
    }
    const Transform& t = camera->GetTransform();
    Vec3 position = t.Position();
    Quat rotation = t.Rotation();
    if (const CameraShaker* shaker = world.FindInstance<CameraShaker>()) {
        // The offset is in the camera's own axes, so it is turned by the rotation as it was before
        // the shake. The shake's rotation is multiplied on the right, which makes it act in camera
        // space too.
        const Vec3 offset = shaker->PositionOffset();
        position += rotation * offset;
        rotation = rotation * Quat::Euler(shaker->RotationOffsetDegrees());
    }
    cameraPosition_ = position;
    cameraForward_ = rotation * Vec3::Forward();
    cameraRight_ = rotation * Vec3::Right();
    cameraUp_ = rotation * Vec3::Up();
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // Clip distances are kept positive and apart, because the projections divide by their
    // difference: near 0 and far 0 become 0.001 and 0.002.
    const float nearClip = std::max(camera->nearClip, 1e-3f);
    const float farClip = std::max(camera->farClip, nearClip + 1e-3f);
    const Mat4 projection = camera->orthographic
                                ? Mat4::Orthographic(std::max(camera->orthographicSize, 1e-3f),
                                                     aspect, nearClip, farClip)
                                : Mat4::Perspective(std::clamp(camera->fieldOfView, 1.0f, 179.0f),
                                                    aspect, nearClip, farClip);
    // The right factor acts first: world to camera, then camera to clip space.
    viewProjection_ = projection * Mat4::InverseOfPose(position, rotation);

    roots_.clear();
    world.Roots(roots_);
    for (SceneObject* root : roots_) {
        Visit(*root, Mat4::Identity());
    }
    // Can only be decided after the whole tree has been visited. Without this light an unlit scene
    // would show nothing but ambient colour.
    if (lights_.directionalCount == 0 && lights_.pointCount == 0) {
        lights_.directionalCount = 1;
        lights_.direction[0] = kDefaultLightDirection.Normalized();
        lights_.directionalColor[0] = {0.8f, 0.8f, 0.78f};
    }
    // Opaque front to back so hidden pixels fail the depth test early; see-through back to
    // front so each blends over what lies behind it. Ties keep hierarchy order.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    // Visit has pushed only line quads so far, four vertices each. Particles are appended after
    // them, and Submit relies on this split to draw each kind from its own part of the shared
    // buffer.
    lineQuads_ = effectVertices_.size() / 4;
    AddParticles(particles);
    particleQuads_ = effectVertices_.size() / 4 - lineQuads_;
}

// Walks the tree depth first, passing each object's world matrix down to its children. An inactive
// object or one with a Canvas ends the walk there, so its whole subtree is left out.
void ScenePass::Visit(SceneObject& object, const Mat4& parent) {
    if (!object.ActiveSelf() || object.GetComponent<Canvas>()) {
        return;
    }
    const Transform& t = object.GetTransform();
    // Bodies at the pose drawn for this frame, which carries their children along.
    const Mat4 world =
        parent * Mat4::Trs(t.DrawnLocalPosition(), t.DrawnLocalRotation(), t.LocalScale());
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!c.Enabled()) {
            continue;
        }
        if (const auto* r = dynamic_cast<const MeshRenderer*>(&c)) {
            const Mesh* mesh = r->GetMesh();
            if (!r->rendererEnabled || !mesh || mesh->indices.empty()) {
                continue;
            }
            // Depth is measured along the viewing direction, not as straight distance: a centre 10
            // ahead and 3 to the side has depth 10. It needs the camera fields that Prepare sets
            // before the walk.
            const float depth = Dot(
                world.TransformPoint(mesh->GetBounds().centre) - cameraPosition_, cameraForward_);
            // Yields one item per material, and each draws the whole mesh again. A renderer with
            // no materials still yields one item.
            const std::size_t slots = std::max<std::size_t>(1, r->MaterialCount());
            for (std::size_t slot = 0; slot < slots; ++slot) {
                const Material& m = r->GetMaterial(slot);
                DrawItem item{mesh, world, r->DrawColor(slot), m.smoothness, m.unlit, depth};
                (m.transparent ? transparent_ : opaque_).push_back(item);
            }
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(&c)) {
            if (line->rendererEnabled && line->points.size() >= 2) {
                AddLine(*line, world);
            }
        } else if (const auto* light = dynamic_cast<const Light*>(&c)) {
            if (light->kind == Light::Kind::Directional) {
                // Lights beyond the limit are ignored in the order of the walk. The limits have to
                // agree with the array sizes in the lit fragment shader, 2 directional and 4 point
                // lights.
                if (lights_.directionalCount < kMaxDirectional) {
                    const int k = lights_.directionalCount++;
                    lights_.direction[k] = world.TransformDirection(Vec3::Forward()).Normalized();
                    lights_.directionalColor[k] = Rgb(light->color, light->intensity);
                }
            } else if (lights_.pointCount < kMaxPoint && light->range > 0.0f) {
                // Lights without a positive range were turned away above, because the shader
                // divides the distance by the range.
                const int k = lights_.pointCount++;
                lights_.position[k] = world.TransformPoint(Vec3::Zero());
                lights_.pointColor[k] = Rgb(light->color, light->intensity);
                lights_.range[k] = light->range;
            }
        }
    }
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Visit(t.Child(i).Object(), world);
    }
}

// Builds a ribbon that faces the camera, one quad per segment, with points brought to world space
// first. The caller guarantees at least two points.
void ScenePass::AddLine(const LineRenderer& line, const Mat4& world) {
    linePoints_.clear();
    for (const Vec3& p : line.points) {
        linePoints_.push_back(line.useWorldSpace ? p : world.TransformPoint(p));
    }
    const std::array<uint8_t, 4> color = Bytes(line.color);
    const float half = line.width * 0.5f;
    const std::size_t n = linePoints_.size();
    // Each point gets one sideways offset, shared by the segments on both sides, so joints
    // have no gaps.
    auto side = [&](std::size_t i) {
        // Runs from the previous point to the next one, so a joint is offset across the average
        // course of its two segments. For three points the directions are p1 - p0, p2 - p0 and p2
        // - p1; the clamped indices take care of the ends.
        const Vec3 along = linePoints_[std::min(i + 1, n - 1)] - linePoints_[i > 0 ? i - 1 : 0];
        const Vec3 towardsCamera = cameraPosition_ - linePoints_[i];
        // Crossing with the view direction makes the ribbon show its full width. Where the line
        // points straight at the camera the product is zero, and the camera's right axis stands
        // in.
        const Vec3 s = Cross(along, towardsCamera).Normalized();
        return (s == Vec3::Zero() ? cameraRight_ : s) * half;
    };
    Vec3 previousSide = side(0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 nextSide = side(i + 1);
        PushQuad(linePoints_[i] - previousSide, linePoints_[i] + previousSide,
                 linePoints_[i + 1] - nextSide, linePoints_[i + 1] + nextSide, color, false);
        // Carried over so that the next quad starts at exactly the corners where this one ended.
        previousSide = nextSide;
    }
}

// Makes a square of side p.Size() parallel to the camera's image plane, centred on the particle:
// size 2 reaches 1 unit each way. Particles keep the order in which the field reports them and are
// not sorted by depth.
void ScenePass::AddParticles(const ParticleField& particles) {
    particles.ForEachParticle([this](const ParticleField::Particle& p) {
        const float h = p.Size() * 0.5f;
        const Vec3 r = cameraRight_ * h;
        const Vec3 u = cameraUp_ * h;
        PushQuad(p.position - r - u, p.position + r - u, p.position - r + u, p.position + r + u,
                 Bytes(p.CurrentColor()), true);
    });
}

// Expects the corners in rows, a to b along one edge and c to d along the opposite one, as both
// callers pass them. Without uv all four corners sit at the centre of the disc mask, where it is
// fully opaque.
void ScenePass::PushQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const std::array<uint8_t, 4>& color,
                         bool uv) {
    if (uv) {
        effectVertices_.push_back({a, 0.0f, 0.0f, color});
        effectVertices_.push_back({b, 1.0f, 0.0f, color});
        effectVertices_.push_back({c, 0.0f, 1.0f, color});
        effectVertices_.push_back({d, 1.0f, 1.0f, color});
    } else {
        effectVertices_.push_back({a, 0.5f, 0.5f, color});
        effectVertices_.push_back({b, 0.5f, 0.5f, color});
        effectVertices_.push_back({c, 0.5f, 0.5f, color});
        effectVertices_.push_back({d, 0.5f, 0.5f, color});
    }
}

void ScenePass::Submit(RenderStats& stats) {
    glClearColor(background_.r, background_.g, background_.b, 1.0f);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask, so writing must be on or the old depth values would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!haveCamera_) {
        // Still ends the cache's frame, so meshes left from earlier frames are freed while there
        // is no camera.
        meshes_.EndFrame();
        return;
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a further material on the same mesh can draw over the first.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    glUseProgram(litProgram_.Id());
    glUniformMatrix4fv(lit_.viewProjection, 1, GL_FALSE, viewProjection_.Data());
    // Passing the address of x relies on Vec3 being three packed floats; the light arrays below
    // also rely on there being no gaps between elements.
    glUniform3fv(lit_.cameraPosition, 1, &cameraPosition_.x);
    glUniform1i(lit_.directionalCount, lights_.directionalCount);
    // The full arrays are sent regardless of how many lights are set; the shader stops at the
    // counts.
    glUniform3fv(lit_.direction, kMaxDirectional, &lights_.direction[0].x);
    glUniform3fv(lit_.directionalColor, kMaxDirectional, &lights_.directionalColor[0].x);
    glUniform1i(lit_.pointCount, lights_.pointCount);
    glUniform3fv(lit_.pointPosition, kMaxPoint, &lights_.position[0].x);
    glUniform3fv(lit_.pointColor, kMaxPoint, &lights_.pointColor[0].x);
    glUniform1fv(lit_.pointRange, kMaxPoint, lights_.range.data());
    glUniform3fv(lit_.skyAmbient, 1, &kSkyAmbient.x);
    glUniform3fv(lit_.groundAmbient, 1, &kGroundAmbient.x);
    glUniform1i(lit_.objects, 0);
    // Has to run before any lit draw: it uploads the meshes and gives each item its GPU range and
    // row.
    BuildObjectTable();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, objectTable_);
    DrawOpaque(stats);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending over an opaque pixel leaves it opaque: source
    // alpha 0.25 over 1 gives 0.25 + 0.75 = 1. The colour factors alone would lower it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!effectVertices_.empty()) {
        // Lines and particles share one upload; each draws its own range.
        effects_.Upload(effectVertices_.data(), effectVertices_.size() / 4);
    }
    if (lineQuads_ > 0) {
        // A ribbon's winding depends on how the line runs across the view, so culling is off while
        // lines draw. Depth writing is still on here, unlike for the see-through items and
        // particles that follow.
        glDisable(GL_CULL_FACE);
        glUseProgram(effectProgram_.Id());
        glUniformMatrix4fv(effect_.viewProjection, 1, GL_FALSE, viewProjection_.Data());
        glUniform1f(effect_.round, 0.0f);
        effects_.DrawQuads(0, lineQuads_);
        ++stats.drawCalls;
        glEnable(GL_CULL_FACE);
    }
    stats.lineSegments = static_cast<int>(lineQuads_);

    if (!transparent_.empty()) {
        glDepthMask(GL_FALSE);
        // The program kept its camera and light uniforms from the opaque pass, so DrawTransparent
        // only has to change the row.
        glUseProgram(litProgram_.Id());
        glBindTexture(GL_TEXTURE_2D, objectTable_);
        DrawTransparent(stats);
    }

    if (particleQuads_ > 0) {
        // Set again because the see-through block, which also turns depth writing off, may have
        // been skipped.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(effectProgram_.Id());
        glUniformMatrix4fv(effect_.viewProjection, 1, GL_FALSE, viewProjection_.Data());
        glUniform1f(effect_.round, 1.0f);
        // DrawTransparent may have left the mesh vertex array bound.
        effects_.Bind();
        effects_.DrawQuads(lineQuads_, particleQuads_);
        ++stats.drawCalls;
    }
    stats.particles = static_cast<int>(particleQuads_);

    // Puts back plain state for whatever draws next, such as the interface pass.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Read before EndFrame, which resets the count to zero.
    stats.meshUploads = meshes_.Uploads();
    meshes_.EndFrame();
}

// Decides how each item will be drawn. The first unmirrored opaque item of a mesh takes the row of
// the mesh's slot and joins the single batch draw; further copies and mirrored ones go to extras_
// for instancing; see-through items get a row each at the end.
void ScenePass::BuildObjectTable() {
    for (std::vector<DrawItem>* items : {&opaque_, &transparent_}) {
        for (DrawItem& item : *items) {
            // All meshes are fetched before SlotEnd is read, since an upload can add a slot. The
            // pointers stay valid until Submit calls EndFrame after drawing.
            item.gpu = meshes_.Get(*item.mesh);
            item.mirrored = item.model.Determinant3() < 0.0f;
        }
    }
    // The batch's rows are the meshes' slots; instanced and see-through rows follow them.
    const uint32_t slots = meshes_.SlotEnd();
    // An upper bound, because opaque items that join the batch use a slot row and no extra one.
    // Lines are rounded up: at the shader's 128 rows per line, 300 rows need 3 lines.
    const std::size_t rowsAtMost = slots + opaque_.size() + transparent_.size();
    const int lines = static_cast<int>((rowsAtMost + kRowsPerLine - 1) / kRowsPerLine);
    if (lines > tableLines_) {
        // Growing at least twofold keeps reallocation rare. The texture's old contents are lost,
        // which does no harm because the rows are written anew each frame.
        tableLines_ = std::max(lines, tableLines_ * 2);
        table_.resize(static_cast<std::size_t>(tableLines_) * kRowsPerLine * kRowFloats);
        glBindTexture(GL_TEXTURE_2D, objectTable_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kTableWidth, tableLines_, 0, GL_RGBA, GL_FLOAT,
                     nullptr);
    }
    for (uint32_t slot = 0; slot < slots; ++slot) {
        // Float 30 is the z of the row's eighth texel, the shader's visibility flag. The batch
        // draws the whole index range, so a mesh that is resident but has no batch item this frame
        // must be hidden here.
        table_[slot * kRowFloats + 30] = 0.0f;
    }
    batchDrawn_ = false;
    extras_.clear();
    for (DrawItem& item : opaque_) {
        if (!item.gpu) {
            continue;
        }
        // WriteRow sets this flag to 1, so it also tells whether the slot is taken. Of three plain
        // copies of the mesh in slot 4, the first is written to row 4 and the other two become
        // extras, drawn together by one instanced call.
        float& drawn = table_[item.gpu->slot * kRowFloats + 30];
        if (!item.mirrored && drawn == 0.0f) {
            WriteRow(item.gpu->slot, item);
            batchDrawn_ = true;
        } else {
            extras_.push_back(&item);
        }
    }
    // The items' own addresses follow the front-to-back order, so each group keeps it (and
    // std::stable_sort would allocate).
    std::sort(extras_.begin(), extras_.end(), [](const DrawItem* a, const DrawItem* b) {
        // Brings items with the same mesh and the same winding next to each other, which
        // DrawOpaque needs to merge them into one call.
        if (a->gpu != b->gpu) {
            return a->gpu < b->gpu;
        }
        return a->mirrored != b->mirrored ? a->mirrored < b->mirrored : a < b;
    });
    // Rows are handed out consecutively, so an instanced draw reaches its items by adding the
    // instance number to the first row.
    uint32_t row = slots;
    for (DrawItem* item : extras_) {
        item->row = row;
        WriteRow(row++, *item);
    }
    for (DrawItem& item : transparent_) {
        if (item.gpu) {
            item.row = row;
            WriteRow(row++, item);
        }
    }
    if (row > 0) {
        // Sends whole lines, and only as many as hold rows of this frame.
        const auto used = static_cast<GLsizei>((row + kRowsPerLine - 1) / kRowsPerLine);
        glBindTexture(GL_TEXTURE_2D, objectTable_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTableWidth, used, GL_RGBA, GL_FLOAT,
                        table_.data());
    }
}

// A row is 32 floats, read by the shader as eight texels: 0 to 2 hold the model matrix, 3 to 5 the
// normal matrix, 6 the colour and 7 the paint values.
void ScenePass::WriteRow(uint32_t row, const DrawItem& item) {
    float* out = &table_[row * kRowFloats];
    const std::array<float, 9> normal = item.model.NormalMatrix();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Written row by row, unlike the matrix's own storage, so that the shader gets each
            // world coordinate from one dot product. The bottom row is left out.
            out[r * 4 + c] = item.model.At(r, c);
        }
        for (int c = 0; c < 3; ++c) {
            // NormalMatrix is stored by columns, so c * 3 + r picks row r here.
            out[12 + r * 4 + c] = normal[static_cast<std::size_t>(c * 3 + r)];
        }
        out[12 + r * 4 + 3] = 0.0f;
    }
    out[24] = item.color.r;
    out[25] = item.color.g;
    out[26] = item.color.b;
    out[27] = item.color.a;
    out[28] = item.smoothness;
    // The shader compares this and the visibility flag with 0.5, so they are stored as plain 0 or
    // 1.
    out[29] = item.unlit ? 1.0f : 0.0f;
    out[30] = 1.0f;
    out[31] = 0.0f;
}

// Draws the batch in one call, then the extras in instanced groups. Clockwise triangles count as
// front faces, and the batch contains only unmirrored items, so one winding suits all of it.
void ScenePass::DrawOpaque(RenderStats& stats) {
    glFrontFace(GL_CW);
    meshes_.Bind();
    if (batchDrawn_) {
        // A negative first row tells the shader to find the row through each vertex's slot.
        glUniform1i(lit_.firstRow, -1);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(meshes_.IndexEnd()), GL_UNSIGNED_INT,
                       nullptr);
        ++stats.drawCalls;
    }
    // Batched items are counted here one by one, since the single draw call does not show how many
    // meshes it covered.
    for (const DrawItem& item : opaque_) {
        if (item.gpu) {
            ++stats.meshDraws;
            stats.triangles += item.gpu->indexCount / 3;
        }
    }
    for (std::size_t i = 0; i < extras_.size();) {
        const DrawItem& first = *extras_[i];
        std::size_t end = i + 1;
        // Extends the group while mesh and winding stay the same. Their rows are consecutive, so
        // the first row and the group's length are enough for the draw.
        while (end < extras_.size() && extras_[end]->gpu == first.gpu &&
               extras_[end]->mirrored == first.mirrored) {
            ++end;
        }
        // A mirroring scale turns every triangle's winding around.
        glFrontFace(first.mirrored ? GL_CCW : GL_CW);
        glUniform1i(lit_.firstRow, static_cast<GLint>(first.row));
        glDrawElementsInstanced(
            GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(std::uintptr_t{first.gpu->firstIndex} * sizeof(uint32_t)),
            static_cast<GLsizei>(end - i));
        ++stats.drawCalls;
        i = end;
    }
    glFrontFace(GL_CW);
}

// Issues one call per item, even for copies of the same mesh, because merging them would break the
// back-to-front order that blending depends on.
void ScenePass::DrawTransparent(RenderStats& stats) {
    meshes_.Bind();
    for (const DrawItem& item : transparent_) {
        if (!item.gpu) {
            continue;
        }
        glFrontFace(item.mirrored ? GL_CCW : GL_CW);
        // With a single instance the instance number is 0, so the shader reads exactly this row.
        glUniform1i(lit_.firstRow, static_cast<GLint>(item.row));
        glDrawElementsInstanced(
            GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(std::uintptr_t{item.gpu->firstIndex} * sizeof(uint32_t)),
            1);
        ++stats.drawCalls;
        ++stats.meshDraws;
        stats.triangles += item.gpu->indexCount / 3;
    }
    // Restores the winding that unmirrored geometry uses.
    glFrontFace(GL_CW);
}

}  // namespace platform::gl
