#pragma once

#include <vector>

#include "platform/Vec3.h"
#include "platform/render/Mesh.h"

namespace scenes {

// Procedural meshes for the game's food, road and props. Every builder returns a finished mesh:
// triangles wound so that their faces look outwards, with smooth normals and
// bounds. Vertex counts grow with the segment and ring counts; the food slices use a few
// hundred vertices so that their wobble reads well. Counts below 1 (3 for segments around an
// axis) are raised to that minimum.

// A box centred on the origin, each face a grid of `subdivisions` x `subdivisions` quads with
// its own vertices (hard edges): 6 x (subdivisions + 1)^2 vertices.
platform::Mesh BuildBox(platform::Vec3 size, int subdivisions);

// A cylinder standing on the y axis, centred on the origin. With `bevel` > 0 the rims are
// rounded by quarter circles of that radius (clamped to half the height and to the radius), and
// the whole surface is smooth; with 0 the rims are hard edges.
struct CylinderShape {
    float radius = 1.0f;
    float height = 0.2f;
    float bevel = 0.0f;
    int segments = 32;   // around the axis
    int sideRings = 2;   // quads up the straight side
    int capRings = 3;    // concentric rings on each cap
    int bevelRings = 3;  // steps along each rounded rim
};
platform::Mesh BuildCylinder(const CylinderShape& shape);

// A flat disc of `radius` in the xz plane facing +y, with `rings` concentric rings.
platform::Mesh BuildDisc(float radius, int segments, int rings);

// Half an ellipsoid on the xz plane: a flat base of `radius` at y = 0 and a rounded top reaching
// y = `height`; `rings` steps from the rim to the top. The base is a hard edge.
platform::Mesh BuildDome(float radius, float height, int segments, int rings);

// A sphere centred on the origin, `rings` steps from pole to pole.
platform::Mesh BuildSphere(float radius, int segments, int rings);

// A point of a profile turned around the y axis: its distance from the axis and its height.
struct ProfilePoint {
    float radius;
    float y;
};

// Revolves `profile`, listed from the bottom up along the outside of the surface (a closed
// loop for a ring), around the y axis in `segments` steps. Points on the axis become single
// vertices, so poles shade cleanly; repeating a point makes a hard edge.
platform::Mesh BuildLathe(const std::vector<ProfilePoint>& profile, int segments);

// Adds `part`'s triangles to `into`, so several small shapes of one colour draw as one mesh.
// Run FinishMesh on `into` afterwards.
void AppendMesh(platform::Mesh& into, const platform::Mesh& part);

// Recomputes normals and bounds after vertices have been moved by hand.
void FinishMesh(platform::Mesh& mesh);

}  // namespace scenes
