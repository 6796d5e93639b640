/*
 * Keeps mesh geometry in one shared vertex buffer and one shared index buffer. Get compares a
 * mesh's fingerprint with the stored one and, on a difference, Upload reserves ranges and a slot
 * and writes the data; EndFrame releases what was not asked for. Space hands out ranges on the CPU
 * side only, so its bookkeeping has to stay in step with the buffer writes. Growing preserves
 * offsets, which keeps ranges already handed out valid.
 */
#include "platform/gl/MeshCache.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Mesh.h"

namespace platform::gl {

namespace {

// Room for a small scene at first; both buffers double when full.
constexpr uint32_t kFirstVertexCapacity = 1u << 16;
constexpr uint32_t kFirstIndexCapacity = 1u << 18;

}  // namespace

// Grow creates all three objects together, so the vertex array alone tells whether there is
// anything to delete.
MeshCache::~MeshCache() {
    if (vertexArray_) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

// Carves from the front of the first range that is large enough: taking 4 from {10, 6} returns
// {10, 4} and leaves {14, 2}. Otherwise the used span is extended, provided it stays within the
// limit.
bool MeshCache::Space::Take(uint32_t count, uint32_t limit, Range& out) {
    for (auto it = free.begin(); it != free.end(); ++it) {
        if (it->count >= count) {
            out = {it->first, count};
            it->first += count;
            it->count -= count;
            if (it->count == 0) {
                free.erase(it);
            }
            return true;
        }
    }
    if (limit - end < count) {
        return false;
    }
    out = {end, count};
    end += count;
    return true;
}

// Inserts in order of position, joins the neighbours on both sides, then pulls the end back if the
// result touches it. With end 30 and {0, 10} free, giving back {10, 20} merges to {0, 30}, so end
// becomes 0 and the list is empty.
void MeshCache::Space::Give(Range r) {
    if (r.count == 0) {
        return;
    }
    auto it = std::lower_bound(free.begin(), free.end(), r,
                               [](const Range& a, const Range& b) { return a.first < b.first; });
    it = free.insert(it, r);
    if (it + 1 != free.end() && it->first + it->count == (it + 1)->first) {
        it->count += (it + 1)->count;
        free.erase(it + 1);
    }
    if (it != free.begin() && (it - 1)->first + (it - 1)->count == it->first) {
        (it - 1)->count += it->count;
        // Steps back to the merged range, which the end check below has to look at.
        it = free.erase(it) - 1;
    }
    if (it->first + it->count == end) {
        end = it->first;
        free.erase(it);
    }
}

// Samples the first, middle and last positions, so a change elsewhere in a mesh of the same size
// is noticed only through its version.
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

// The returned pointer survives later calls, even ones that add entries or grow the buffers,
// because unordered_map elements do not move. It ends when EndFrame erases the entry. Meshes
// without triangles keep an entry too, so they are not processed again until they change.
const MeshCache::GpuMesh* MeshCache::Get(const Mesh& mesh) {
    auto [it, inserted] = entries_.try_emplace(&mesh);
    Entry& entry = it->second;
    const Fingerprint now = Take(mesh);
    if (inserted || !(entry.fingerprint == now)) {
        entry.fingerprint = now;
        Upload(mesh, entry);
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
            Release(it->second);
            it = entries_.erase(it);
        }
    }
    uploads_ = 0;
}

void MeshCache::Bind() const {
    glBindVertexArray(vertexArray_);
}

uint32_t MeshCache::NewSlot() {
    // Taking the lowest free slot keeps SlotEnd, and with it the object table, short.
    const auto freeSlot = std::find(slotUsed_.begin(), slotUsed_.end(), false);
    if (freeSlot != slotUsed_.end()) {
        *freeSlot = true;
        return static_cast<uint32_t>(freeSlot - slotUsed_.begin());
    }
    slotUsed_.push_back(true);
    return static_cast<uint32_t>(slotUsed_.size() - 1);
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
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
    const auto vertexCount = static_cast<uint32_t>(n);
    const auto indexCount = static_cast<uint32_t>(indexScratch_.size());
    // With unchanged counts the data is overwritten in place and the slot is kept. Otherwise the
    // old ranges are given back first, so that the new ones may reuse them.
    if (entry.vertices.count != vertexCount || entry.indices.count != indexCount) {
        Release(entry);
        if (indexCount == 0) {
            return;
        }
        // Must come before both Take calls, whose results are not checked.
        Reserve(vertexCount, indexCount);
        vertexSpace_.Take(vertexCount, vertexCapacity_, entry.vertices);
        indexSpace_.Take(indexCount, indexCapacity_, entry.indices);
        entry.gpu = {entry.indices.first, static_cast<GLsizei>(indexCount), NewSlot()};
        indexEnd_ = indexSpace_.end;
    }
    const float slot = static_cast<float>(entry.gpu.slot);
    vertexScratch_.resize(n);
    const std::vector<Vec3>& normals = mesh.Normals();
    const bool haveNormals = normals.size() == n;
    for (std::size_t i = 0; i < n; ++i) {
        vertexScratch_[i] = {mesh.vertices[i], haveNormals ? normals[i] : Vec3::Zero(), slot};
    }
    if (!haveNormals) {
        // A mesh built without normals still gets shaded, with the faces' own.
        for (std::size_t i = 0; i < indexScratch_.size(); i += 3) {
            Vertex& a = vertexScratch_[indexScratch_[i]];
            Vertex& b = vertexScratch_[indexScratch_[i + 1]];
            Vertex& c = vertexScratch_[indexScratch_[i + 2]];
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // larger faces weigh more at shared vertices. The fragment shader normalises the sum.
            const Vec3 face = Cross(b.position - a.position, c.position - a.position);
            a.normal += face;
            b.normal += face;
            c.normal += face;
        }
    }
    // Indices become absolute only now, since the normal loop above needs them relative to this
    // mesh.
    for (uint32_t& index : indexScratch_) {
        index += entry.vertices.first;
    }
    // The vertex array carries the index buffer binding but not the GL_ARRAY_BUFFER one, hence the
    // separate bind.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(entry.vertices.first * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(n * sizeof(Vertex)), vertexScratch_.data());
    glBufferSubData(
        GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(entry.indices.first * sizeof(uint32_t)),
        static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)), indexScratch_.data());
    glBindVertexArray(0);
}

void MeshCache::Release(Entry& entry) {
    if (entry.indices.count > 0) {
        // Degenerate triangles draw nothing, so a freed range inside the drawn span is harmless
        // until it is reused.
        // Its own scratch: Upload releases a copy in the middle of preparing the new indices.
        zeroScratch_.assign(entry.indices.count, 0u);
        glBindVertexArray(vertexArray_);
        glBufferSubData(
            GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(entry.indices.first * sizeof(uint32_t)),
            static_cast<GLsizeiptr>(zeroScratch_.size() * sizeof(uint32_t)), zeroScratch_.data());
        glBindVertexArray(0);
        slotUsed_[entry.gpu.slot] = false;
        // Dropping trailing free slots lets SlotEnd fall again.
        while (!slotUsed_.empty() && !slotUsed_.back()) {
            slotUsed_.pop_back();
        }
    }
    vertexSpace_.Give(entry.vertices);
    indexSpace_.Give(entry.indices);
    indexEnd_ = indexSpace_.end;
    // Cleared so that releasing this entry again does nothing.
    entry.vertices = {};
    entry.indices = {};
    entry.gpu = {};
}

void MeshCache::Reserve(uint32_t vertexCount, uint32_t indexCount) {
    auto fits = [](const Space& space, uint32_t capacity, uint32_t count) {
        return capacity - space.end >= count ||
               std::any_of(space.free.begin(), space.free.end(),
                           [count](const Range& r) { return r.count >= count; });
    };
    // Before the first Grow there is no vertex array, so neither buffer counts as fitting and both
    // get created.
    const bool vertexFits = vertexArray_ && fits(vertexSpace_, vertexCapacity_, vertexCount);
    const bool indexFits = vertexArray_ && fits(indexSpace_, indexCapacity_, indexCount);
    if (vertexFits && indexFits) {
        return;
    }
    uint32_t vertexCapacity = std::max(vertexCapacity_, kFirstVertexCapacity);
    // Room is measured past the used end: with 65536 capacity, end 60000 and 10000 wanted, 5536 is
    // too little and capacity doubles to 131072. A buffer that already fits keeps its size.
    while (!vertexFits && vertexCapacity - vertexSpace_.end < vertexCount) {
        vertexCapacity *= 2;
    }
    uint32_t indexCapacity = std::max(indexCapacity_, kFirstIndexCapacity);
    while (!indexFits && indexCapacity - indexSpace_.end < indexCount) {
        indexCapacity *= 2;
    }
    Grow(vertexCapacity, indexCapacity);
}

// Builds a fresh vertex array because the old one refers to the old buffers. Those are deleted
// only after their used spans have been copied to the same offsets.
void MeshCache::Grow(uint32_t vertexCapacity, uint32_t indexCapacity) {
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(2, buffers);
    glBindVertexArray(vertexArray);
    // Each new buffer is bound first to its own target (WebGL fixes a buffer's kind at its first
    // binding), then what the old one holds is copied in.
    auto replace = [](GLenum target, GLuint from, GLuint to, std::size_t bytes, std::size_t keep) {
        glBindBuffer(target, to);
        glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
        if (from && keep > 0) {
            glBindBuffer(GL_COPY_READ_BUFFER, from);
            glCopyBufferSubData(GL_COPY_READ_BUFFER, target, 0, 0, static_cast<GLsizeiptr>(keep));
        }
    };
    replace(GL_ARRAY_BUFFER, vertexBuffer_, buffers[0], vertexCapacity * sizeof(Vertex),
            vertexSpace_.end * sizeof(Vertex));
    replace(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_, buffers[1], indexCapacity * sizeof(uint32_t),
            indexSpace_.end * sizeof(uint32_t));
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    // Locations 0, 1 and 2 match the inputs of the lit vertex shader in ScenePass.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, slot)));
    glBindVertexArray(0);
    if (vertexArray_) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    vertexArray_ = vertexArray;
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    vertexCapacity_ = vertexCapacity;
    indexCapacity_ = indexCapacity;
}

}  // namespace platform::gl
