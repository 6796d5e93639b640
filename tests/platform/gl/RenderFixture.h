/*
 * Builds small scenes for the drawing tests: box and disc meshes, a camera aimed at the origin,
 * and objects that show a mesh in a given colour. The mesh makers return shared pointers, so one
 * mesh can serve several objects, while the camera and mesh helpers put new objects into the
 * caller's world and return the component for further changes.
 */
#pragma once

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Quat.h"
#include "platform/SceneObject.h"
#include "platform/Vec3.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace testing_support {

// A box of half sizes `half` around the origin, with flat faces wound as Mesh documents.
inline std::shared_ptr<platform::Mesh> MakeBox(platform::Vec3 half) {
    using platform::Vec3;
    auto mesh = std::make_shared<platform::Mesh>();
    // Each face: its normal and two axes whose cross product is that normal.
    const Vec3 faces[6][3] = {
        {Vec3::Right(), Vec3::Up(), Vec3::Forward()},
        {Vec3::Left(), Vec3::Forward(), Vec3::Up()},
        {Vec3::Up(), Vec3::Forward(), Vec3::Right()},
        {Vec3::Down(), Vec3::Right(), Vec3::Forward()},
        {Vec3::Forward(), Vec3::Right(), Vec3::Up()},
        {Vec3::Back(), Vec3::Up(), Vec3::Right()},
    };
    std::vector<Vec3> normals;
    for (const auto& f : faces) {
        // The axes have unit length, so scaling by the half sizes gives the face's centre and its
        // two half edges.
        const Vec3 n = Scale(f[0], half);
        const Vec3 u = Scale(f[1], half);
        const Vec3 v = Scale(f[2], half);
        // Taken before the four corners are added, so that it is the index of the first of them.
        const auto base = static_cast<uint32_t>(mesh->vertices.size());
        // The corners go round the face, which lets two triangles share the diagonal from the
        // first to the third. No face shares corners with another, so the normals stay flat: 24
        // vertices and 36 indices in all.
        mesh->vertices.insert(mesh->vertices.end(), {n - u - v, n + u - v, n + u + v, n - u + v});
        normals.insert(normals.end(), 4, f[0]);
        mesh->indices.insert(mesh->indices.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetNormals(std::move(normals));
    mesh->RecalculateBounds();
    return mesh;
}

// A flat disc slice of `segments` sides: rim, top and bottom, about 4 x segments vertices.
inline std::shared_ptr<platform::Mesh> MakeSlice(float radius, float halfHeight, int segments) {
    using platform::Vec3;
    auto mesh = std::make_shared<platform::Mesh>();
    auto& vs = mesh->vertices;
    auto& is = mesh->indices;
    const float step = 2.0f * 3.14159265f / static_cast<float>(segments);
    // One column more than there are sides: the last repeats the first, so the quads below can use
    // column i + 1 without wrapping round.
    for (int i = 0; i <= segments; ++i) {
        const float a = step * static_cast<float>(i);
        const Vec3 rim{std::cos(a) * radius, 0.0f, std::sin(a) * radius};
        vs.push_back(rim + Vec3{0, -halfHeight, 0});
        vs.push_back(rim + Vec3{0, halfHeight, 0});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Column i has its bottom vertex at 2 * i and its top at 2 * i + 1, so b + 2 and b + 3
        // belong to the next column.
        const uint32_t b = i * 2;
        is.insert(is.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    // The caps get vertices of their own instead of the rim's, so no vertex belongs to both the
    // side and a cap.
    for (float side : {1.0f, -1.0f}) {
        const auto centre = static_cast<uint32_t>(vs.size());
        vs.push_back({0.0f, side * halfHeight, 0.0f});
        for (int i = 0; i <= segments; ++i) {
            const float a = step * static_cast<float>(i);
            vs.push_back({std::cos(a) * radius, side * halfHeight, std::sin(a) * radius});
        }
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t a = centre + 1 + i;
            // Seen from outside, the angle runs opposite ways on top and bottom, so the order is
            // swapped to keep both caps facing outwards.
            if (side > 0.0f) {
                is.insert(is.end(), {centre, a + 1, a});
            } else {
                is.insert(is.end(), {centre, a, a + 1});
            }
        }
    }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A camera `distance` units behind the origin, a little above, looking at it.
inline platform::Camera& AddCamera(platform::World& world, float distance) {
    platform::SceneObject& o = world.CreateObject("Camera");
    const platform::Vec3 at{0.0f, distance * 0.3f, -distance};
    o.GetTransform().SetPosition(at);
    // The way from the camera to the origin is its position negated: at distance 6 it stands at
    // (0, 1.8, -6) and looks along (0, -1.8, 6).
    o.GetTransform().SetRotation(platform::Quat::LookRotation(-at));
    return o.AddComponent<platform::Camera>();
}

// Makes a fresh material on each call, so changing one object's colour leaves the others alone
// even when they were given the same mesh.
inline platform::MeshRenderer& AddMesh(platform::World& world, std::shared_ptr<platform::Mesh> mesh,
                                       platform::Color color, platform::Vec3 position,
                                       bool transparent = false) {
    platform::SceneObject& o = world.CreateObject("Mesh");
    o.GetTransform().SetPosition(position);
    auto& r = o.AddComponent<platform::MeshRenderer>();
    r.SetMesh(std::move(mesh));
    auto material = std::make_shared<platform::Material>();
    material->baseColor = color;
    material->transparent = transparent;
    r.SetSharedMaterial(std::move(material));
    return r;
}

}  // namespace testing_support
