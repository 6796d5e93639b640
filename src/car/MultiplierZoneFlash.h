#pragma once

#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/render/Material.h"

namespace platform {
class MeshRenderer;
class SceneObject;
}  // namespace platform

namespace car {

// The win flash of one multiplier zone group: its renderers tagged "FinalRoad" toggle between
// white and their own material every timeBetweenFlash seconds (the first toggle, to white,
// once that much time has passed), and once maxTimeFlashing has passed every renderer of the
// group, whatever its tag, gets back the material it had when the flash began.
class MultiplierZoneFlash {
public:
    // Takes every renderer on `group` and its active descendants, in hierarchy order, and
    // remembers the material each shows now (its own copy, if it has one).
    void Init(platform::SceneObject& group);

    // One frame of `deltaTime` seconds. Returns true in the frame the flash ends, after the
    // materials have been put back; later calls keep returning true and change nothing.
    bool Step(float deltaTime, const std::shared_ptr<const platform::Material>& whiteMat,
              float timeBetweenFlash, float maxTimeFlashing);

    bool IsMultiplierZoneWhiteMat() const { return isMultiplierZoneWhiteMat_; }
    std::size_t RendererCount() const { return multiplierZones_.size(); }

private:
    void ShowWhite(const std::shared_ptr<const platform::Material>& whiteMat);
    void RestoreFlashed();

    std::vector<platform::Ref<platform::MeshRenderer>> multiplierZones_;
    std::vector<std::shared_ptr<const platform::Material>> matMultiplier_;
    float currentFlashTime_ = 0.0f;
    float currentFlash_ = 0.0f;
    bool isMultiplierZoneWhiteMat_ = false;
    bool done_ = false;
};

}  // namespace car
