#pragma once

#include <cstddef>
#include <vector>

#include "platform/Quat.h"
#include "platform/Vec3.h"

namespace platform {

class SceneObject;

enum class Space { World, Self };

// Position, rotation and scale of an object under its parent; the world pose is derived from
// the chain of parents. Every change made through here marks the object and its descendants as
// moved by code, so their rigid bodies are teleported before the next physics step.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    Vec3 LocalEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    // The product of the scales up the chain; exact only without rotated non-uniform scales.
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    // The object's own axes in world space.
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

    void Translate(Vec3 delta, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);

    Vec3 LocalToWorldPoint(Vec3 local) const;
    Vec3 WorldToLocalPoint(Vec3 world) const;

    Transform* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    Transform& Child(std::size_t i) const { return *children_[i]; }
    // Re-parents under `parent` (null: a root). With keepWorldPose the object stays where it
    // is in the world; otherwise its local values are kept and it moves with its new parent.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    bool IsChildOf(const Transform& ancestor) const;

    // For the physics backend: true once code has moved this object or an ancestor since the
    // last ClearMovedByCode.
    bool MovedByCode() const { return movedByCode_; }
    void ClearMovedByCode() { movedByCode_ = false; }
    // Writes a simulated pose back without marking this object as moved by code (its
    // descendants are marked, since their bodies must follow).
    void SetWorldPoseFromPhysics(Vec3 p, Quat q);

    // The local pose to draw this object at, which only drawing reads: the simulated pose
    // unless the physics world has set one between its last two steps for this frame (a
    // dynamic body steps at 50 Hz under frames of any rate). Children are drawn relative to
    // it.
    Vec3 DrawnLocalPosition() const { return hasDrawnPose_ ? drawnPosition_ : localPosition_; }
    Quat DrawnLocalRotation() const { return hasDrawnPose_ ? drawnRotation_ : localRotation_; }
    void SetDrawnLocalPose(Vec3 p, Quat q) {
        drawnPosition_ = p;
        drawnRotation_ = q;
        hasDrawnPose_ = true;
    }
    void ClearDrawnPose() { hasDrawnPose_ = false; }

private:
    void MarkMoved();
    void MarkDescendantsMoved();
    void DetachFromParent();

    SceneObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool movedByCode_ = true;
    Vec3 drawnPosition_;
    Quat drawnRotation_;
    bool hasDrawnPose_ = false;
};

}  // namespace platform
