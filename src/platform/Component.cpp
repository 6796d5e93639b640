/*
 * Forwards a component's requests to its owning object and that object's world, so owner_ must be
 * set before any call except IsActiveAndEnabled on a disabled component.
 */
#include "platform/Component.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace platform {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

Engine& Component::GetEngine() const {
    return owner_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // Stored before the world is told, so IsActiveAndEnabled already reflects it there.
    enabled_ = enabled;
    owner_->GetWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

Sequence& Component::StartSequence() {
    return owner_->GetWorld().StartSequence(*this);
}

void Component::StopSequence(SequenceId id) {
    owner_->GetWorld().StopSequence(*this, id);
}

void Component::StopAllSequences() {
    owner_->GetWorld().StopAllSequences(*this);
}

}  // namespace platform
