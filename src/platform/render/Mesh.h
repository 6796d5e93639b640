#pragma once

#include <cstdint>
#include <vector>

#include "platform/Vec3.h"

namespace platform {

// Triangle geometry in the object's local space. Meshes are shared between renderers until a
// renderer asks for its own copy to edit (MeshRenderer::EditableMesh).
class Mesh {
public:
    struct Bounds {
        Vec3 centre;
        Vec3 extents;  // half sizes
    };

    std::vector<Vec3> vertices;
    // Three per triangle, wound clockwise seen from the front (this is a left-handed space), so
    // Cross(b - a, c - a) points out of the face.
    std::vector<uint32_t> indices;

    void RecalculateBounds();
    // Smooth normals: the area-weighted average of the faces around each vertex (zero for a
    // vertex no triangle uses). Triangles with an index past the vertices are skipped. They are
    // worked out when next read, from the vertices and indices as they are then: a wobble
    // deforms its mesh every frame, and a headless run never reads a normal, so it never pays
    // for them.
    void RecalculateNormals();
    // Neither allocates when the vertex count is the same as last time.

    // One per vertex, or none.
    const std::vector<Vec3>& Normals() const;
    // Normals given by hand (hard edges), kept until the next RecalculateNormals.
    void SetNormals(std::vector<Vec3> normals);

    const Bounds& GetBounds() const { return bounds_; }
    // Bumped by every Recalculate*, so a renderer knows when to upload the mesh again.
    uint64_t Version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    void ComputeNormals() const;

    Bounds bounds_;
    uint64_t version_ = 0;
    // A cache of what RecalculateNormals asked for, filled by the first read.
    mutable std::vector<Vec3> normals_;
    mutable bool normalsStale_ = false;
};

}  // namespace platform
