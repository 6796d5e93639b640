/*
 * Finds the screen area the burger covers by projecting bounding boxes. It first builds a view
 * from the camera and its shake, then carries the eight box corners of each enabled slice mesh
 * from local space through world and eye space to pixels, widening one running rectangle. Boxes
 * stand in for the vertices, so the result can be somewhat larger than the visible outline.
 */
#include "app/BurgerRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/CameraShaker.h"
#include "platform/Quat.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app {

namespace {

using platform::Vec3;

// The view the renderer draws: the first camera of the scene, moved by the shake.
struct View {
    Vec3 position;
    // Turns world directions into the camera's axes, where z is the distance ahead.
    platform::Quat inverse;
    float focal = 1.0f;
    float aspect = 1.0f;
    float nearClip = 0.1f;
};

bool FindView(platform::World& world, platform::Vec2 screen, View& view) {
    const platform::Camera* camera = world.FindInstance<platform::Camera>();
    if (!camera || camera->orthographic || screen.x <= 0.0f || screen.y <= 0.0f) {
        return false;
    }
    const platform::Transform& t = camera->GetTransform();
    Vec3 position = t.Position();
    platform::Quat rotation = t.Rotation();
    if (const platform::CameraShaker* shaker = world.FindInstance<platform::CameraShaker>()) {
        // The offset is along the camera's own axes, so it is turned by the rotation before the
        // shake changes that on the next line.
        position += rotation * shaker->PositionOffset();
        rotation = rotation * platform::Quat::Euler(shaker->RotationOffsetDegrees());
    }
    // Keeps the tangent below away from 0 and 180 degrees, where the focal length would blow up or
    // collapse.
    const float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    view.position = position;
    view.inverse = rotation.Inverse();
    // Scale from the vertical field of view: 90 degrees gives 1, 60 degrees about 1.73.
    view.focal = 1.0f / std::tan(fov * 0.5f * 3.14159265f / 180.0f);
    view.aspect = screen.x / screen.y;
    // A positive floor, so the divisions by eye.z further down never meet zero.
    view.nearClip = std::max(camera->nearClip, 1e-3f);
    return true;
}

}  // namespace

bool BurgerScreenRect(platform::World& world, platform::Vec2 screen, ScreenRect& out) {
    const stacking::StackManager* stack = world.FindInstance<stacking::StackManager>();
    View view;
    if (!stack || !FindView(world, screen, view)) {
        return false;
    }
    bool any = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    std::vector<platform::MeshRenderer*> renderers;
    for (const auto& slice : stack->allSlices) {
        if (!slice) {
            continue;
        }
        renderers.clear();
        slice->Object().GetComponentsInChildren<platform::MeshRenderer>(renderers);
        for (const platform::MeshRenderer* renderer : renderers) {
            const platform::Mesh* mesh = renderer->GetMesh();
            if (!renderer->Enabled() || !mesh) {
                continue;
            }
            const platform::Transform& t = renderer->GetTransform();
            const Vec3 position = t.Position();
            const platform::Quat rotation = t.Rotation();
            const Vec3 scale = t.LossyScale();
            const platform::Mesh::Bounds& b = mesh->GetBounds();
            // Each bit of the number picks the side on one axis: corner 5 (binary 101) is +x, -y,
            // +z.
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 local{b.centre.x + ((corner & 1) ? b.extents.x : -b.extents.x),
                                 b.centre.y + ((corner & 2) ? b.extents.y : -b.extents.y),
                                 b.centre.z + ((corner & 4) ? b.extents.z : -b.extents.z)};
                const Vec3 world = position + rotation * Vec3{local.x * scale.x, local.y * scale.y,
                                                              local.z * scale.z};
                const Vec3 eye = view.inverse * (world - view.position);
                // Corners behind the lens have no place on screen; what is in front still does.
                if (eye.z < view.nearClip) {
                    continue;
                }
                // With focal 1, aspect 0.5 and a 1000 by 2000 screen, the eye point (1, 2, 4)
                // lands at x = (0.5 + 1) * 500 = 750 and y = (1 - 0.5) * 1000 = 500. The y term is
                // subtracted because pixels count downwards.
                const float x =
                    (eye.x * view.focal / (view.aspect * eye.z) + 1.0f) * 0.5f * screen.x;
                const float y = (1.0f - eye.y * view.focal / eye.z) * 0.5f * screen.y;
                // The first visible corner seeds all four edges; starting from the zeros would
                // stretch the rectangle to the top-left corner.
                if (!any) {
                    minX = maxX = x;
                    minY = maxY = y;
                    any = true;
                }
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // On failure the caller's rectangle stays as it was.
    if (any) {
        out = {minX, minY, maxX, maxY};
    }
    return any;
}

}  // namespace app
