#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Vec3.h"
#include "platform/gl/GlFunctions.h"

namespace platform {
class Mesh;
}

namespace platform::gl {

// The GPU copies of the meshes in view, all in one vertex buffer and one index buffer, so that
// every mesh can be drawn by one call over the whole index range (ScenePass does). Each copy
// has a slot number, written into each of its vertices, which picks that mesh's pose and paint
// from a table the shader reads. Indices are absolute, so a mesh also draws alone from its own
// range. Keyed by the mesh's address: a copy is uploaded once and again only when the mesh's
// Version or shape changes; a mesh not drawn during a frame loses its copy at EndFrame (its
// indices are made degenerate and its ranges reused), so a freed mesh whose address is later
// reused by another can never be drawn with stale geometry across frames. Within one frame a
// reused address is told apart by the vertex and index counts and a few sampled positions.
// Needs a current context.
class MeshCache {
public:
    struct GpuMesh {
        // In indices, into the shared index buffer.
        uint32_t firstIndex = 0;
        GLsizei indexCount = 0;
        // Row of this mesh in the shader's table while it is resident.
        uint32_t slot = 0;
    };

    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    // The GPU copy of `mesh`, uploaded first when new or changed; null when the mesh has no
    // whole triangle to draw.
    const GpuMesh* Get(const Mesh& mesh);
    // Frees the copies that Get was not asked for since the last EndFrame.
    void EndFrame();

    // Binds the vertex array of every copy.
    void Bind() const;
    // One past the highest index any copy uses, and one past the highest slot.
    uint32_t IndexEnd() const { return indexEnd_; }
    uint32_t SlotEnd() const { return static_cast<uint32_t>(slotUsed_.size()); }

    // Uploads made since the last EndFrame.
    int Uploads() const { return uploads_; }

private:
    struct Fingerprint {
        uint64_t version = 0;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        std::array<Vec3, 3> samples{};
        bool operator==(const Fingerprint&) const = default;
    };
    struct Range {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    struct Entry {
        Fingerprint fingerprint;
        GpuMesh gpu;
        Range vertices;
        Range indices;
        bool used = false;
    };
    // One vertex as the shaders read it.
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        float slot = 0.0f;
    };
    // First-fit free ranges of one buffer, kept sorted and merged.
    struct Space {
        std::vector<Range> free;
        uint32_t end = 0;
        bool Take(uint32_t count, uint32_t limit, Range& out);
        void Give(Range r);
    };

    static Fingerprint Take(const Mesh& mesh);
    void Upload(const Mesh& mesh, Entry& entry);
    void Release(Entry& entry);
    // Makes room for this many more vertices and indices, growing both buffers (and copying
    // what they hold) when the free ranges cannot take them.
    void Reserve(uint32_t vertexCount, uint32_t indexCount);
    void Grow(uint32_t vertexCapacity, uint32_t indexCapacity);
    uint32_t NewSlot();

    std::unordered_map<const Mesh*, Entry> entries_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    uint32_t vertexCapacity_ = 0;
    uint32_t indexCapacity_ = 0;
    Space vertexSpace_;
    Space indexSpace_;
    uint32_t indexEnd_ = 0;
    std::vector<bool> slotUsed_;
    std::vector<Vertex> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
    std::vector<uint32_t> zeroScratch_;
    int uploads_ = 0;
};

}  // namespace platform::gl
