/*
 * Stores poses as local values and works out world values by walking up the parents on each call,
 * so there is no cached world pose to refresh. Setters that take world values convert them into
 * the parent's space first. Changes made by code end in MarkMoved, which flags the object and
 * everything below it, while a pose from physics flags the descendants alone.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace platform {
namespace {

float SafeInverse(float s) {
    // An axis scaled to 0 has no inverse; using 0 avoids dividing by it and puts the point at
    // local 0 on that axis.
    return std::fabs(s) < 1e-12f ? 0.0f : 1.0f / s;
}

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkMoved();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    MarkMoved();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkMoved();
}

Vec3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorldPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->WorldToLocalPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    // Writes both fields directly so the descendants are walked once, not once per setter.
    localPosition_ = parent_ ? parent_->WorldToLocalPoint(p) : p;
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
    MarkMoved();
}

void Transform::Translate(Vec3 delta, Space space) {
    // The delta is in world units even for Self, which turns it but does not scale it: under an
    // unrotated parent of scale 2, moving by 1 changes the local position by 0.5.
    SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

Vec3 Transform::LocalToWorldPoint(Vec3 local) const {
    // Scale, then rotate, then move; WorldToLocalPoint undoes these in reverse. Unrotated at 10
    // with scale 2, local 3 becomes 16, and (16 - 10) / 2 gives 3 again.
    const Vec3 inParent = localPosition_ + localRotation_ * Scale(localScale_, local);
    return parent_ ? parent_->LocalToWorldPoint(inParent) : inParent;
}

Vec3 Transform::WorldToLocalPoint(Vec3 world) const {
    const Vec3 inParent = parent_ ? parent_->WorldToLocalPoint(world) : world;
    const Vec3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    return Scale(unrotated, {SafeInverse(localScale_.x), SafeInverse(localScale_.y),
                             SafeInverse(localScale_.z)});
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    // Hanging an object under itself or a descendant would close a loop, and the walks up the
    // parents would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read before detaching, since these values depend on the old parent.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (keepWorldPose) {
        localPosition_ = parent_ ? parent_->WorldToLocalPoint(worldPos) : worldPos;
        localRotation_ =
            (parent_ ? parent_->Rotation().Inverse() * worldRot : worldRot).Normalized();
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3::One();
        // A world scale of 6 under a parent of scale 2 becomes a local 3.
        localScale_ = Scale(worldScale, {SafeInverse(parentScale.x), SafeInverse(parentScale.y),
                                         SafeInverse(parentScale.z)});
    }
    MarkMoved();
    Object().GetWorld().OnParentChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetWorldPoseFromPhysics(Vec3 p, Quat q) {
    localPosition_ = parent_ ? parent_->WorldToLocalPoint(p) : p;
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
    MarkDescendantsMoved();
}

void Transform::MarkMoved() {
    movedByCode_ = true;
    MarkDescendantsMoved();
}

void Transform::MarkDescendantsMoved() {
    for (Transform* child : children_) {
        child->MarkMoved();
    }
}

void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    // Relies on this being in the parent's list, which holds because SetParent adds it there
    // whenever it sets a parent.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

}  // namespace platform
