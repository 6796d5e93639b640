#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Calls fn(a, b, c) with the vertex indices of every triangle whose corners all exist, so a
// half-edited mesh never reads out of bounds.
template <class Fn>
void ForEachTriangle(const std::vector<uint32_t>& indices, std::size_t vertexCount, Fn fn) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i];
        const uint32_t b = indices[i + 1];
        const uint32_t c = indices[i + 2];
        if (a < vertexCount && b < vertexCount && c < vertexCount) {
            fn(a, b, c);
        }
    }
}

}  // namespace

void Mesh::RecalculateBounds() {
    ++version_;
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices.front();
    Vec3 hi = lo;
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
    ++version_;
    normalsStale_ = true;
}

const std::vector<Vec3>& Mesh::Normals() const {
    if (normalsStale_) {
        ComputeNormals();
        normalsStale_ = false;
    }
    return normals_;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    ++version_;
    normals_ = std::move(normals);
    normalsStale_ = false;
}

void Mesh::ComputeNormals() const {
    const std::size_t n = vertices.size();
    // assign keeps the storage when the size is unchanged, which is the per-frame wobble case.
    normals_.assign(n, Vec3::Zero());
    // Plain pointers: through the vectors the compiler must assume every store to a normal may
    // change a position, and reloads them.
    const Vec3* position = vertices.data();
    Vec3* normal = normals_.data();
    ForEachTriangle(indices, n, [position, normal](uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 pa = position[a];
        // Twice the face area in length, so larger faces weigh more.
        const Vec3 face = Cross(position[b] - pa, position[c] - pa);
        normal[a] += face;
        normal[b] += face;
        normal[c] += face;
    });
    for (std::size_t i = 0; i < n; ++i) {
        const float squared = normal[i].LengthSquared();
        // The same cut-off as Vec3::Normalized: a vertex no triangle uses keeps a zero normal.
        normal[i] = squared > 1e-12f ? normal[i] * (1.0f / std::sqrt(squared)) : Vec3::Zero();
    }
}

}  // namespace platform
