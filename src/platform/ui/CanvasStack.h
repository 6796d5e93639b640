#pragma once

#include <vector>

namespace platform {

class Canvas;
class SceneObject;
class World;

// The order canvases lie on the screen, which drawing and touching must agree on: every enabled
// Canvas on an active object, bottom first, by sortOrder and then, among equal orders, by
// hierarchy order. Keeps its lists between calls, so a caller that keeps it allocates nothing
// once warmed up.
class CanvasStack {
public:
    // The canvases bottom first; valid until the next call.
    const std::vector<Canvas*>& BottomFirst(World& world);

private:
    struct Entry {
        Canvas* canvas;
        int hierarchyOrder;
    };

    void Collect(SceneObject& object);

    std::vector<SceneObject*> roots_;
    std::vector<Entry> entries_;
    std::vector<Canvas*> canvases_;
};

}  // namespace platform
