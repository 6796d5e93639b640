#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

namespace platform {
class MeshRenderer;
}

namespace feedback {

// Makes the mesh of its object wobble like jelly when something presses on it. Every vertex is
// a damped spring tied to its rest position; a press pushes each vertex away from the pressure
// point with a push falling off as 1 / (1 + distance^2), distance in the mesh's local units.
// The springs are stepped once per frame, only during the 2 seconds after creation or after the
// last press, so resting meshes cost nothing, and the mesh is rewritten only in steps that move
// a vertex (a fresh slice nobody pressed is not); when the window closes the mesh keeps its last
// shape (it is not snapped back).
//
// Needs a MeshRenderer on the same object, found on creation; the wobble edits that renderer's
// own copy of its mesh, never the shared one. Without a renderer there is nothing to move and
// presses only reopen the window. The vertex arrays are sized once, on creation, from the mesh
// as it is then.
class Jellyfier : public platform::Component {
public:
    // Spring constant: acceleration per unit of displacement, per second squared.
    float bounceSpeed = 30.0f;
    // The pressure ApplyPressureToPoint applies.
    float fallForce = 20.0f;
    // Damping per second. Set it before creation: creation multiplies it by 5 once, so the
    // default 1.5 damps at 7.5 per second (an amplitude decaying as e^(-3.75 t)).
    float stiffness = 1.5f;

    // Presses every vertex with `fallForce` from `worldPoint` and reopens the 2-second window,
    // also while a wobble is running; the pushes add to the velocities already there.
    void ApplyPressureToPoint(platform::Vec3 worldPoint);
    // Adds one press's push to one vertex (indices outside the mesh are ignored); the window is
    // left alone. Uses the frame's time step.
    void ApplyPressureToVertex(int index, platform::Vec3 worldPoint, float pressure);

    // For tests, tools and the state dump: mesh-local, one entry per vertex.
    const std::vector<platform::Vec3>& InitialVertices() const { return initialVertices_; }
    const std::vector<platform::Vec3>& CurrentVertices() const { return currentVertices_; }
    const std::vector<platform::Vec3>& VertexVelocities() const { return vertexVelocities_; }
    bool IsSimulating() const { return currentTimeUpdateJelly_ < kMaxTimeUpdateJelly; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnTick() override;

private:
    static constexpr float kRatioStiffness = 5.0f;
    static constexpr float kMaxTimeUpdateJelly = 2.0f;
    // A vertex closer than this to the pressure point has no direction to be pushed in.
    static constexpr float kMinPushDistance = 0.00001f;

    void UpdateVertices();
    void PushVertex(std::size_t index, platform::Vec3 localPoint, float pressure, float dt);

    platform::Ref<platform::MeshRenderer> meshFilter_;
    float currentTimeUpdateJelly_ = 0.0f;
    bool meshWritten_ = false;
    std::vector<platform::Vec3> initialVertices_;
    std::vector<platform::Vec3> currentVertices_;
    std::vector<platform::Vec3> vertexVelocities_;
};

}  // namespace feedback
