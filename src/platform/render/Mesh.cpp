#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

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

Vec3 AnyPerpendicular(Vec3 n) {
    const Vec3 t = std::fabs(n.z) < 0.9f ? Cross(n, Vec3::Forward()) : Cross(Vec3::Up(), n);
    const Vec3 unit = t.Normalized();
    return unit == Vec3::Zero() ? Vec3::Right() : unit;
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
    const std::size_t n = vertices.size();
    // assign keeps the storage when the size is unchanged, which is the per-frame wobble case.
    normals.assign(n, Vec3::Zero());
    ForEachTriangle(indices, n, [this](uint32_t a, uint32_t b, uint32_t c) {
        // Twice the face area in length, so larger faces weigh more.
        const Vec3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    });
    for (Vec3& normal : normals) {
        normal = normal.Normalized();
    }
}

void Mesh::RecalculateTangents() {
    ++version_;
    const std::size_t n = vertices.size();
    tangents.assign(n, Vec3::Zero());
    if (uvs.size() == n) {
        ForEachTriangle(indices, n, [this](uint32_t a, uint32_t b, uint32_t c) {
            const Vec3 e1 = vertices[b] - vertices[a];
            const Vec3 e2 = vertices[c] - vertices[a];
            const Vec2 d1 = uvs[b] - uvs[a];
            const Vec2 d2 = uvs[c] - uvs[a];
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (std::fabs(det) < 1e-12f) {
                return;
            }
            const Vec3 t = (e1 * d2.y - e2 * d1.y) / det;
            tangents[a] += t;
            tangents[b] += t;
            tangents[c] += t;
        });
    }
    const bool haveNormals = normals.size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 normal = haveNormals ? normals[i] : Vec3::Zero();
        const Vec3 t = (tangents[i] - normal * Dot(normal, tangents[i])).Normalized();
        tangents[i] = t == Vec3::Zero() ? AnyPerpendicular(normal) : t;
    }
}

}  // namespace platform
