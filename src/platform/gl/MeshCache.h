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

// The GPU copies of the meshes in view, keyed by the mesh's address. A copy is uploaded once
// and again only when the mesh's Version or shape changes; a mesh not drawn during a frame
// loses its copy at EndFrame, so a freed mesh whose address is later reused by another can
// never be drawn with stale geometry across frames. Within one frame a reused address is told
// apart by the vertex and index counts and a few sampled positions. Needs a current context.
class MeshCache {
public:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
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
    struct Entry {
        Fingerprint fingerprint;
        GpuMesh gpu;
        bool used = false;
    };
    // One vertex as the shaders read it.
    struct Vertex {
        Vec3 position;
        Vec3 normal;
    };

    static Fingerprint Take(const Mesh& mesh);
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<Vertex> vertexScratch_;
    std::vector<uint32_t> indexScratch_;
    int uploads_ = 0;
};

}  // namespace platform::gl
