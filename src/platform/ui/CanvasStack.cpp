/*
 * Gathers canvases by a depth-first walk from the world's roots, numbering each as it is met, then
 * sorts them and copies out the bare pointers. The member lists are emptied first, so nothing
 * carries over between calls.
 */
#include "platform/ui/CanvasStack.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace platform {

const std::vector<Canvas*>& CanvasStack::BottomFirst(World& world) {
    roots_.clear();
    entries_.clear();
    canvases_.clear();
    world.Roots(roots_);
    for (SceneObject* root : roots_) {
        Collect(*root);
    }
    // std::sort is not stable, so the unique walk number settles ties.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) {
            return a.canvas->sortOrder < b.canvas->sortOrder;
        }
        return a.hierarchyOrder < b.hierarchyOrder;
    });
    for (const Entry& entry : entries_) {
        canvases_.push_back(entry.canvas);
    }
    return canvases_;
}

void CanvasStack::Collect(SceneObject& object) {
    // An inactive object hides its whole subtree; a disabled canvas drops only itself, and its
    // children are still walked.
    if (!object.ActiveSelf()) {
        return;
    }
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        entries_.push_back({canvas, static_cast<int>(entries_.size())});
    }
    const Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Collect(t.Child(i).Object());
    }
}

}  // namespace platform
