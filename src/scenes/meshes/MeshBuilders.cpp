#include "scenes/meshes/MeshBuilders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace scenes {

using platform::Mesh;
using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t Index(std::size_t i) {
    return static_cast<uint32_t>(i);
}

}  // namespace

// The seam shares its vertices, so the smooth normals have no crease there. Going up the
// outside of the profile with the angle increasing from +x towards +z, Cross(along the
// profile, around the axis) points outwards, which is the winding the renderer expects.
Mesh BuildLathe(const std::vector<ProfilePoint>& profile, int segmentsIn) {
    const int segments = std::max(3, segmentsIn);
    const std::size_t columns = static_cast<std::size_t>(segments);
    Mesh mesh;

    // First vertex of each profile row, and whether the row is a single pole vertex.
    std::vector<std::size_t> rowStart(profile.size());
    std::vector<bool> pole(profile.size());
    for (std::size_t k = 0; k < profile.size(); ++k) {
        rowStart[k] = mesh.vertices.size();
        pole[k] = profile[k].radius <= 0.0f;
        if (pole[k]) {
            mesh.vertices.push_back({0.0f, profile[k].y, 0.0f});
            continue;
        }
        for (std::size_t i = 0; i < columns; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = 2.0f * kPi * u;
            mesh.vertices.push_back({profile[k].radius * std::cos(angle), profile[k].y,
                                     profile[k].radius * std::sin(angle)});
        }
    }

    auto at = [&](std::size_t k, std::size_t i) {
        return Index(pole[k] ? rowStart[k] : rowStart[k] + i % columns);
    };
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const bool sameRing =
            profile[k].radius == profile[k + 1].radius && profile[k].y == profile[k + 1].y;
        if ((pole[k] && pole[k + 1]) || sameRing) {
            continue;
        }
        for (std::size_t i = 0; i < columns; ++i) {
            if (!pole[k + 1]) {
                mesh.indices.insert(mesh.indices.end(),
                                    {at(k, i + 1), at(k + 1, i), at(k + 1, i + 1)});
            }
            if (!pole[k]) {
                mesh.indices.insert(mesh.indices.end(), {at(k, i), at(k + 1, i), at(k, i + 1)});
            }
        }
    }
    FinishMesh(mesh);
    return mesh;
}

namespace {

// Appends the points of a quarter (or any) arc of an ellipse around `centre`, from `from` to
// `to` radians, skipping the first point when `skipFirst`.
void AddArc(std::vector<ProfilePoint>& profile, ProfilePoint centre, float radiusR, float radiusY,
            float from, float to, int steps, bool skipFirst) {
    for (int s = skipFirst ? 1 : 0; s <= steps; ++s) {
        const float t = from + (to - from) * static_cast<float>(s) / static_cast<float>(steps);
        profile.push_back(
            {centre.radius + radiusR * std::cos(t), centre.y + radiusY * std::sin(t)});
    }
}

// Appends the cap rings from the axis out to `radius` (outwards) at height y, axis included.
void AddCapOutwards(std::vector<ProfilePoint>& profile, float radius, float y, int rings) {
    for (int r = 0; r <= rings; ++r) {
        profile.push_back({radius * static_cast<float>(r) / static_cast<float>(rings), y});
    }
}

void AddCapInwards(std::vector<ProfilePoint>& profile, float radius, float y, int rings) {
    for (int r = rings; r >= 0; --r) {
        profile.push_back({radius * static_cast<float>(r) / static_cast<float>(rings), y});
    }
}

}  // namespace

void FinishMesh(Mesh& mesh) {
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

void AppendMesh(Mesh& into, const Mesh& part) {
    const uint32_t base = Index(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (uint32_t i : part.indices) {
        into.indices.push_back(base + i);
    }
}

Mesh BuildBox(Vec3 size, int subdivisionsIn) {
    const int n = std::max(1, subdivisionsIn);
    const Vec3 half = size * 0.5f;
    struct Face {
        Vec3 normal;
        Vec3 u;
    };
    const Face faces[] = {{Vec3::Up(), Vec3::Right()},      {Vec3::Down(), Vec3::Right()},
                          {Vec3::Right(), Vec3::Forward()}, {Vec3::Left(), Vec3::Forward()},
                          {Vec3::Forward(), Vec3::Up()},    {Vec3::Back(), Vec3::Up()}};
    Mesh mesh;
    for (const Face& face : faces) {
        // Cross(v, u) = normal, so the quads below face outwards.
        const Vec3 v = Cross(face.u, face.normal);
        const std::size_t start = mesh.vertices.size();
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) {
                const float fu = static_cast<float>(i) / static_cast<float>(n);
                const float fv = static_cast<float>(j) / static_cast<float>(n);
                const Vec3 p = face.normal + face.u * (2.0f * fu - 1.0f) + v * (2.0f * fv - 1.0f);
                mesh.vertices.push_back(Scale(p, half));
            }
        }
        const std::size_t row = static_cast<std::size_t>(n) + 1;
        for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j) {
            for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
                const uint32_t a = Index(start + j * row + i);
                const uint32_t b = Index(start + (j + 1) * row + i);
                const uint32_t c = a + 1;
                const uint32_t d = b + 1;
                mesh.indices.insert(mesh.indices.end(), {a, b, c, c, b, d});
            }
        }
    }
    FinishMesh(mesh);
    return mesh;
}

Mesh BuildCylinder(const CylinderShape& shape) {
    const float radius = std::max(shape.radius, 0.0f);
    const float halfHeight = std::max(shape.height, 0.0f) * 0.5f;
    const float bevel = std::clamp(shape.bevel, 0.0f, std::min(halfHeight, radius));
    const int capRings = std::max(1, shape.capRings);
    const int sideRings = std::max(1, shape.sideRings);
    const int bevelRings = std::max(1, shape.bevelRings);

    std::vector<ProfilePoint> profile;
    AddCapOutwards(profile, radius - bevel, -halfHeight, capRings);
    if (bevel > 0.0f) {
        AddArc(profile, {radius - bevel, -halfHeight + bevel}, bevel, bevel, -0.5f * kPi, 0.0f,
               bevelRings, true);
    } else {
        profile.push_back(profile.back());  // hard bottom rim
    }
    const float sideBottom = -halfHeight + bevel;
    const float sideTop = halfHeight - bevel;
    for (int r = 1; r <= sideRings; ++r) {
        const float f = static_cast<float>(r) / static_cast<float>(sideRings);
        profile.push_back({radius, sideBottom + (sideTop - sideBottom) * f});
    }
    if (bevel > 0.0f) {
        AddArc(profile, {radius - bevel, halfHeight - bevel}, bevel, bevel, 0.0f, 0.5f * kPi,
               bevelRings, true);
        profile.pop_back();  // the arc's last point is the first of the cap below
    }
    // Without a bevel the cap below starts on the side's last point: a hard top rim.
    AddCapInwards(profile, radius - bevel, halfHeight, capRings);
    return BuildLathe(profile, shape.segments);
}

Mesh BuildDisc(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    AddCapInwards(profile, std::max(radius, 0.0f), 0.0f, std::max(1, rings));
    return BuildLathe(profile, segments);
}

Mesh BuildDome(float radius, float height, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    const float r = std::max(radius, 0.0f);
    AddCapOutwards(profile, r, 0.0f, 3);
    profile.push_back(profile.back());  // hard rim between the base and the crown
    AddArc(profile, {0.0f, 0.0f}, r, std::max(height, 0.0f), 0.0f, 0.5f * kPi, std::max(1, rings),
           true);
    profile.back().radius = 0.0f;  // exactly on the axis, whatever cos(pi / 2) rounds to
    return BuildLathe(profile, segments);
}

Mesh BuildSphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    const float r = std::max(radius, 0.0f);
    AddArc(profile, {0.0f, 0.0f}, r, r, -0.5f * kPi, 0.5f * kPi, std::max(2, rings), false);
    profile.front().radius = 0.0f;
    profile.back().radius = 0.0f;
    return BuildLathe(profile, segments);
}

}  // namespace scenes
