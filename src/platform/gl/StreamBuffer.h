#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/GlFunctions.h"

namespace platform::gl {

// A vertex array whose vertices are rewritten every frame, drawing quads through a shared
// index pattern (0 1 2, 2 1 3 for each four vertices). The GL storage only grows, so a steady
// frame allocates nothing. Needs a current context for its whole life.
class StreamBuffer {
public:
    // One attribute of the vertex layout: location, component count, type, normalised, offset.
    struct Attribute {
        GLuint location;
        GLint components;
        GLenum type;
        bool normalised;
        std::size_t offset;
    };

    StreamBuffer() = default;
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    ~StreamBuffer();

    void Init(std::size_t vertexBytes, const Attribute* attributes, std::size_t count);
    // Uploads `quadCount` quads (4 vertices each) and leaves the vertex array bound.
    void Upload(const void* vertices, std::size_t quadCount);
    void Bind() const { glBindVertexArray(vertexArray_); }
    // Draws quads [first, first + count) of the last upload; the vertex array must be bound.
    void DrawQuads(std::size_t first, std::size_t count) const;

private:
    void EnsureIndices(std::size_t quadCount);

    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t vertexBytes_ = 0;
    std::size_t vertexCapacityBytes_ = 0;
    std::size_t quadCapacity_ = 0;
    std::vector<uint32_t> indexScratch_;
};

}  // namespace platform::gl
