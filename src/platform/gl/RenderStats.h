#pragma once

namespace platform::gl {

// What the last frame cost to submit.
struct RenderStats {
    int drawCalls = 0;
    int meshDraws = 0;
    int triangles = 0;
    int meshUploads = 0;
    int lineSegments = 0;
    int particles = 0;
    int uiQuads = 0;
};

}  // namespace platform::gl
