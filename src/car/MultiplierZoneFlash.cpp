/*
 * Snapshots a group's renderers and materials into two parallel lists, then swaps materials on a
 * timer until a second timer ends the flash. Init has to run before the first Step for anything to
 * show, and it resets neither the timers nor the done flag, so one object serves one flash.
 */
#include "car/MultiplierZoneFlash.h"

#include "platform/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace car {

namespace {

bool Flashes(const platform::MeshRenderer& renderer) {
    return renderer.Object().CompareTag("FinalRoad");
}

}  // namespace

void MultiplierZoneFlash::Init(platform::SceneObject& group) {
    std::vector<platform::MeshRenderer*> found;
    group.GetComponentsInChildren(found);
    // Entry i here belongs to entry i of matMultiplier_; both restore loops rely on that pairing.
    multiplierZones_.assign(found.begin(), found.end());
    matMultiplier_.clear();
    matMultiplier_.reserve(found.size());
    for (platform::MeshRenderer* renderer : found) {
        // A copy, so the zone's cleared colour and any other own-copy change come back too.
        matMultiplier_.push_back(
            std::make_shared<const platform::Material>(renderer->GetMaterial()));
    }
}

bool MultiplierZoneFlash::Step(float deltaTime,
                               const std::shared_ptr<const platform::Material>& whiteMat,
                               float timeBetweenFlash, float maxTimeFlashing) {
    if (done_) {
        return true;
    }
    currentFlashTime_ += deltaTime;
    currentFlash_ += deltaTime;
    if (currentFlash_ > timeBetweenFlash) {
        // Restarting from zero drops the overshoot: with a 0.1 s interval and 0.04 s frames, the
        // toggle comes at 0.12 s and then every third frame.
        currentFlash_ = 0.0f;
        if (multiplierZones_.empty()) {
            // Nothing to show; the flag keeps its value.
        } else if (isMultiplierZoneWhiteMat_) {
            RestoreFlashed();
        } else {
            ShowWhite(whiteMat);
        }
    }
    // Checked after the toggle, so when both timers expire in one frame the original materials win
    // over white.
    if (currentFlashTime_ > maxTimeFlashing) {
        for (std::size_t i = 0; i < multiplierZones_.size(); ++i) {
            if (multiplierZones_[i]) {
                multiplierZones_[i]->SetSharedMaterial(matMultiplier_[i]);
            }
        }
        done_ = true;
    }
    return done_;
}

void MultiplierZoneFlash::ShowWhite(const std::shared_ptr<const platform::Material>& whiteMat) {
    for (const platform::Ref<platform::MeshRenderer>& renderer : multiplierZones_) {
        // The reference is tested first because Flashes dereferences it.
        if (renderer && Flashes(*renderer)) {
            renderer->SetSharedMaterial(whiteMat);
        }
    }
    isMultiplierZoneWhiteMat_ = true;
}

void MultiplierZoneFlash::RestoreFlashed() {
    for (std::size_t i = 0; i < multiplierZones_.size(); ++i) {
        if (multiplierZones_[i] && Flashes(*multiplierZones_[i])) {
            multiplierZones_[i]->SetSharedMaterial(matMultiplier_[i]);
        }
    }
    isMultiplierZoneWhiteMat_ = false;
}

}  // namespace car
