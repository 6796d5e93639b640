#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec3.h"
#include "platform/gl/Mat4.h"
#include "platform/gl/MeshCache.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/StreamBuffer.h"

namespace platform {
class LineRenderer;
class Mesh;
class ParticleField;
class SceneObject;
class World;
}  // namespace platform

namespace platform::gl {

// The 3D part of a frame, seen through the world's first enabled Camera with its shake
// (CameraShaker offsets along the camera's own axes) added: opaque meshes front to back, then
// lines, then see-through meshes back to front, then particles as camera-facing soft dots.
// Lit by up to kMaxDirectional directional and kMaxPoint point lights (the first found in
// hierarchy order) over a sky/ground ambient, or by one default light from above when the
// scene has none. Meshes cull their back faces (clockwise is the front, as Mesh documents).
// Objects under a Canvas are left to the UI. Needs a current context for its whole life.
//
// Opaque meshes are batched: every mesh in view lives in MeshCache's shared buffers, and one
// draw call covers them all, each vertex finding its renderer's pose and colour in a table of
// one row per renderer (a float texture the vertex shader reads). A mesh drawn by several
// renderers in a frame (road pieces, props) adds one instanced call for the others, and so does
// a mirrored renderer, whose triangles need the other winding. See-through meshes keep one call
// each, so they still blend back to front.
class ScenePass {
public:
    static constexpr int kMaxDirectional = 2;
    static constexpr int kMaxPoint = 4;

    ScenePass() = default;
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;
    ~ScenePass();

    // Compiles the shaders; false with the reason in `error`.
    bool Init(std::string& error);
    // CPU side: finds what to draw for a frame of this many pixels and builds the streamed
    // vertices. Allocates nothing once the buffers have grown to the scene.
    void Prepare(World& world, const ParticleField& particles, int width, int height);
    // GL side: clears the bound framebuffer to the camera's background and draws.
    void Submit(RenderStats& stats);

private:
    struct DrawItem {
        const Mesh* mesh = nullptr;
        Mat4 model;
        Color color;
        float smoothness = 0.0f;
        bool unlit = false;
        float depth = 0.0f;
        // Filled in by BuildObjectTable.
        const MeshCache::GpuMesh* gpu = nullptr;
        bool mirrored = false;
        uint32_t row = 0;
    };
    // Floats per row of the object table: three rows of the model matrix, three of the normal
    // matrix, the colour, then smoothness, unlit and whether the row is drawn.
    static constexpr std::size_t kRowFloats = 32;
    static constexpr int kTableWidth = 1024;
    static constexpr uint32_t kRowsPerLine = 128;
    struct EffectVertex {
        Vec3 position;
        float u = 0.5f;
        float v = 0.5f;
        std::array<uint8_t, 4> color{};
    };
    struct Lights {
        int directionalCount = 0;
        std::array<Vec3, kMaxDirectional> direction{};
        std::array<Vec3, kMaxDirectional> directionalColor{};
        int pointCount = 0;
        std::array<Vec3, kMaxPoint> position{};
        std::array<Vec3, kMaxPoint> pointColor{};
        std::array<float, kMaxPoint> range{};
    };

    void Visit(SceneObject& object, const Mat4& parent);
    void AddLine(const LineRenderer& line, const Mat4& world);
    void AddParticles(const ParticleField& particles);
    void PushQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const std::array<uint8_t, 4>& color, bool uv);
    // Uploads the meshes of this frame's items and gives each drawn renderer its row.
    void BuildObjectTable();
    void WriteRow(uint32_t row, const DrawItem& item);
    void DrawOpaque(RenderStats& stats);
    void DrawTransparent(RenderStats& stats);

    ShaderProgram litProgram_;
    ShaderProgram effectProgram_;
    MeshCache meshes_;
    GLuint objectTable_ = 0;
    int tableLines_ = 0;
    std::vector<float> table_;
    // Opaque items drawn by instanced calls, grouped by mesh.
    std::vector<DrawItem*> extras_;
    bool batchDrawn_ = false;
    StreamBuffer effects_;

    struct LitUniforms {
        GLint viewProjection, objects, firstRow, cameraPosition;
        GLint directionalCount, direction, directionalColor;
        GLint pointCount, pointPosition, pointColor, pointRange;
        GLint skyAmbient, groundAmbient;
    } lit_{};
    struct EffectUniforms {
        GLint viewProjection, round;
    } effect_{};

    // This frame.
    bool haveCamera_ = false;
    Color background_;
    Vec3 cameraPosition_;
    Vec3 cameraForward_;
    Vec3 cameraRight_;
    Vec3 cameraUp_;
    Mat4 viewProjection_;
    Lights lights_;
    std::vector<SceneObject*> roots_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<EffectVertex> effectVertices_;
    std::size_t lineQuads_ = 0;
    std::size_t particleQuads_ = 0;
    std::vector<Vec3> linePoints_;
};

}  // namespace platform::gl
