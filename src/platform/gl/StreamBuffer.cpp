/*
 * Streams quads to the GPU through one vertex array. Init records the vertex layout once, Upload
 * refills the vertex buffer and extends the index pattern when needed, and DrawQuads then draws a
 * range of the uploaded quads. The index buffer depends on the number of quads alone, so it is
 * rewritten when that number passes its capacity and otherwise stays as it is.
 */
#include "platform/gl/StreamBuffer.h"

#include <algorithm>

namespace platform::gl {

StreamBuffer::~StreamBuffer() {
    // Init creates all three objects together, so the vertex array's name stands for the set, and
    // an object that never saw Init makes no GL call here.
    if (vertexArray_) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
}

void StreamBuffer::Init(std::size_t vertexBytes, const Attribute* attributes, std::size_t count) {
    vertexBytes_ = vertexBytes;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (std::size_t i = 0; i < count; ++i) {
        const Attribute& a = attributes[i];
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, a.type, a.normalised ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(vertexBytes),
                              reinterpret_cast<const void*>(a.offset));
    }
    // Unbinding the vertex array first keeps its element buffer binding, since later index buffer
    // binds elsewhere no longer touch it.
    glBindVertexArray(0);
}

void StreamBuffer::Upload(const void* vertices, std::size_t quadCount) {
    glBindVertexArray(vertexArray_);
    EnsureIndices(quadCount);
    const std::size_t bytes = quadCount * 4 * vertexBytes_;
    if (bytes == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (bytes > vertexCapacityBytes_) {
        // At least doubling keeps reallocations rare as the interface grows. The null data only
        // reserves storage; the vertices follow below.
        vertexCapacityBytes_ = std::max(bytes, vertexCapacityBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacityBytes_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
}

void StreamBuffer::DrawQuads(std::size_t first, std::size_t count) const {
    if (count == 0) {
        return;
    }
    // The offset is in bytes: first = 2 starts at index 12, which is byte 48.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(uint32_t)));
}

void StreamBuffer::EnsureIndices(std::size_t quadCount) {
    if (quadCount <= quadCapacity_) {
        return;
    }
    // With room for 256 quads, a request for 300 grows to 512, or 3072 indices.
    quadCapacity_ = std::max<std::size_t>({quadCount, quadCapacity_ * 2, 256});
    indexScratch_.resize(quadCapacity_ * 6);
    for (std::size_t q = 0; q < quadCapacity_; ++q) {
        const auto base = static_cast<uint32_t>(q * 4);
        uint32_t* i = &indexScratch_[q * 6];
        i[0] = base;
        i[1] = base + 1;
        i[2] = base + 2;
        i[3] = base + 2;
        i[4] = base + 1;
        i[5] = base + 3;
    }
    // The vertex array is bound, so this lands in its element binding.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(uint32_t)),
                 indexScratch_.data(), GL_STATIC_DRAW);
}

}  // namespace platform::gl
