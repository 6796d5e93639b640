#include "platform/gl/MeshCache.h"

#include <cstddef>

#include "platform/render/Mesh.h"

namespace platform::gl {

MeshCache::~MeshCache() {
    for (auto& [mesh, entry] : entries_) {
        Release(entry.gpu);
    }
}

MeshCache::Fingerprint MeshCache::Take(const Mesh& mesh) {
    Fingerprint f;
    f.version = mesh.Version();
    f.vertexCount = mesh.vertices.size();
    f.indexCount = mesh.indices.size();
    if (!mesh.vertices.empty()) {
        const std::size_t n = mesh.vertices.size();
        f.samples = {mesh.vertices[0], mesh.vertices[n / 2], mesh.vertices[n - 1]};
    }
    return f;
}

const MeshCache::GpuMesh* MeshCache::Get(const Mesh& mesh) {
    auto [it, inserted] = entries_.try_emplace(&mesh);
    Entry& entry = it->second;
    const Fingerprint now = Take(mesh);
    if (inserted || !(entry.fingerprint == now)) {
        entry.fingerprint = now;
        Upload(mesh, entry.gpu);
        ++uploads_;
    }
    entry.used = true;
    return entry.gpu.indexCount > 0 ? &entry.gpu : nullptr;
}

void MeshCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            Release(it->second.gpu);
            it = entries_.erase(it);
        }
    }
    uploads_ = 0;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    const std::size_t n = mesh.vertices.size();
    // Only whole triangles go up: an index past the vertices would make GL read out of bounds.
    indexScratch_.clear();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i];
        const uint32_t b = mesh.indices[i + 1];
        const uint32_t c = mesh.indices[i + 2];
        if (a < n && b < n && c < n) {
            indexScratch_.insert(indexScratch_.end(), {a, b, c});
        }
    }
    vertexScratch_.resize(n);
    const bool haveNormals = mesh.normals.size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        vertexScratch_[i] = {mesh.vertices[i], haveNormals ? mesh.normals[i] : Vec3::Zero()};
    }
    if (!haveNormals) {
        // A mesh built without normals still gets shaded, with the faces' own.
        for (std::size_t i = 0; i < indexScratch_.size(); i += 3) {
            Vertex& a = vertexScratch_[indexScratch_[i]];
            Vertex& b = vertexScratch_[indexScratch_[i + 1]];
            Vertex& c = vertexScratch_[indexScratch_[i + 2]];
            const Vec3 face = Cross(b.position - a.position, c.position - a.position);
            a.normal += face;
            b.normal += face;
            c.normal += face;
        }
    }
    gpu.indexCount = static_cast<GLsizei>(indexScratch_.size());
    if (gpu.indexCount == 0) {
        return;
    }
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    } else {
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)),
                 vertexScratch_.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                 indexScratch_.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
}

void MeshCache::Release(GpuMesh& gpu) {
    if (gpu.vertexArray) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    gpu = {};
}

}  // namespace platform::gl
