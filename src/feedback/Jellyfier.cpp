#include "feedback/Jellyfier.h"

#include <cmath>

#include "feedback/VertexSprings.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace feedback {

using platform::Vec3;

void Jellyfier::OnCreate() {
    meshFilter_ = Object().GetComponent<platform::MeshRenderer>();
    stiffness *= kRatioStiffness;
    if (!meshFilter_) {
        return;
    }
    initialVertices_ = meshFilter_->EditableMesh().vertices;
    currentVertices_ = initialVertices_;
    vertexVelocities_.assign(initialVertices_.size(), Vec3::Zero());
}

void Jellyfier::OnFirstFrame() {
    UpdateVertices();
}

void Jellyfier::OnTick() {
    if (currentTimeUpdateJelly_ < kMaxTimeUpdateJelly) {
        UpdateVertices();
        currentTimeUpdateJelly_ += GetEngine().GetTime().DeltaTime();
    }
}

void Jellyfier::UpdateVertices() {
    if (!meshFilter_) {
        return;
    }
    const bool moved = StepVertexSprings(initialVertices_, currentVertices_, vertexVelocities_,
                                         bounceSpeed, stiffness, GetEngine().GetTime().DeltaTime());
    // The mesh then already holds exactly these positions and the normals and bounds they give,
    // so rewriting it would only make the renderer upload it again.
    if (!moved && meshWritten_) {
        return;
    }
    meshWritten_ = true;
    platform::Mesh& mesh = meshFilter_->EditableMesh();
    // Same size every frame, so the assignment reuses the mesh's storage.
    mesh.vertices = currentVertices_;
    mesh.RecalculateBounds();
    mesh.RecalculateNormals();
}

void Jellyfier::ApplyPressureToPoint(Vec3 worldPoint) {
    currentTimeUpdateJelly_ = 0.0f;
    // The same local point serves every vertex, so it is converted once per press.
    const Vec3 local = GetTransform().WorldToLocalPoint(worldPoint);
    const float dt = GetEngine().GetTime().DeltaTime();
    for (std::size_t i = 0; i < currentVertices_.size(); ++i) {
        PushVertex(i, local, fallForce, dt);
    }
}

void Jellyfier::ApplyPressureToVertex(int index, Vec3 worldPoint, float pressure) {
    if (index < 0 || static_cast<std::size_t>(index) >= currentVertices_.size()) {
        return;
    }
    PushVertex(static_cast<std::size_t>(index), GetTransform().WorldToLocalPoint(worldPoint),
               pressure, GetEngine().GetTime().DeltaTime());
}

void Jellyfier::PushVertex(std::size_t index, Vec3 localPoint, float pressure, float dt) {
    const Vec3 d = currentVertices_[index] - localPoint;
    const float squared = d.LengthSquared();
    const float length = std::sqrt(squared);
    if (length < kMinPushDistance) {
        return;
    }
    const float strength = pressure / (1.0f + squared);
    vertexVelocities_[index] += (d / length) * (strength * dt);
}

}  // namespace feedback
