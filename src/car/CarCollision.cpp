/*
 * Turns contact reports into a single particle spawn and trigger reports into a remembered tag;
 * the two handlers share no state.
 */
#include "car/CarCollision.h"

#include "platform/Engine.h"
#include "platform/Quat.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "stacking/SliceBehaviour.h"

namespace car {

void CarCollision::OnContact(const platform::Contact& contact) {
    if (!groundParticleTemplate) {
        return;
    }
    platform::SceneObject* other = contact.other.Get();
    if (!other || !other->GetComponent<stacking::SliceBehaviour>()) {
        return;
    }
    // A report with no points falls back to this object's own position, so points[0] is read only
    // when it exists.
    const platform::Vec3 at =
        contact.pointCount > 0 ? contact.points[0].point : GetTransform().Position();
    GetEngine().GetWorld().Instantiate(groundParticleTemplate, at, platform::Quat::Identity());
    // Emptying the template makes the first check return on later contacts.
    groundParticleTemplate = platform::Template();
}

void CarCollision::OnTriggerEnter(platform::SceneObject& other) {
    if (!other.CompareTag("Untagged")) {
        currentTagCollision_ = other.Tag();
    }
}

}  // namespace car
