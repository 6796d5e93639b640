#include "scenes/meshes/FoodMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Quat.h"
#include "platform/Vec3.h"
#include "scenes/meshes/MeshBuilders.h"

namespace scenes {

using platform::Mesh;
using platform::Quat;
using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
// Turning by this between neighbours spreads seeds evenly without rows or spokes.
constexpr float kGoldenAngle = 2.39996323f;
// Toppings float this far above the surface they lie on: enough for the depth buffer to tell
// them apart from it at the stacking camera's distance, too little to see.
constexpr float kLift = 0.006f;

float Angle(const Vec3& v) {
    return std::atan2(v.z, v.x);
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void Offset(Mesh& mesh, Vec3 by) {
    for (Vec3& v : mesh.vertices) {
        v += by;
    }
}

// Scales every vertex's distance from the y axis by `outline(angle around the axis)`: a round
// shape takes an uneven rim.
template <class Outline>
void Reshape(Mesh& mesh, Outline outline) {
    for (Vec3& v : mesh.vertices) {
        const float f = outline(Angle(v));
        v.x *= f;
        v.z *= f;
    }
}

// A flat topping facing up at height y.
Mesh Decal(float radius, int segments, int rings, float y) {
    Mesh decal = BuildDisc(radius, segments, rings);
    Offset(decal, {0.0f, y, 0.0f});
    return decal;
}

Mesh Disc(float radius, float height, float bevel, int segments, int capRings) {
    CylinderShape shape;
    shape.radius = radius;
    shape.height = height;
    shape.bevel = bevel;
    shape.segments = segments;
    shape.capRings = capRings;
    shape.sideRings = 1;
    shape.bevelRings = 2;
    return BuildCylinder(shape);
}

// Adds a small ellipsoid to `into`: radii.x along `along`, radii.y along `normal`, radii.z
// across both. `along` and `normal` must be perpendicular unit vectors.
void AddEllipsoid(Mesh& into, const Mesh& unitSphere, Vec3 centre, Vec3 along, Vec3 normal,
                  Vec3 radii) {
    // Cross(along, normal) keeps the frame's handedness, so the triangles still face out.
    const Vec3 across = Cross(along, normal);
    Mesh seed = unitSphere;
    for (Vec3& v : seed.vertices) {
        v = centre + along * (v.x * radii.x) + normal * (v.y * radii.y) + across * (v.z * radii.z);
    }
    AppendMesh(into, seed);
}

// A closed ring around the y axis whose cross-section is a rounded rectangle, `width` across
// and `height` tall, centred `middle` from the axis.
Mesh Ring(float middle, float width, float height, int segments) {
    constexpr int kSteps = 10;
    std::vector<ProfilePoint> loop;
    // From the bottom round the outside, over the top and down the inside: the outside of the
    // loop then faces away from the ring's core.
    for (int s = 0; s <= kSteps; ++s) {
        const float t = -0.5f * kPi + kTwoPi * static_cast<float>(s) / kSteps;
        const float c = std::cos(t);
        const float n = std::sin(t);
        // Square-ish: the wall of a ring is nearly flat on every side.
        const float rc = std::copysign(std::pow(std::fabs(c), 0.6f), c);
        const float rn = std::copysign(std::pow(std::fabs(n), 0.6f), n);
        loop.push_back({middle + 0.5f * width * rc, 0.5f * height * rn});
    }
    return BuildLathe(loop, segments);
}

// A box `length` long along x, `width` across z and `height` tall, cut into `columns` along its
// length so it can wave; its ends are flat. Corners are hard edges.
Mesh Strip(float length, float width, float height, int columns) {
    const float w = 0.5f * width;
    const float h = 0.5f * height;
    // Round the cross-section clockwise (z to the right, y up): over the top, down the far
    // side, under and up the near side; each corner twice, once per face.
    const float section[8][2] = {{-w, h}, {w, h},   {w, h},   {w, -h},
                                 {w, -h}, {-w, -h}, {-w, -h}, {-w, h}};
    Mesh strip;
    for (int i = 0; i <= columns; ++i) {
        const float fx = static_cast<float>(i) / static_cast<float>(columns);
        const float x = length * (fx - 0.5f);
        for (const auto& p : section) {
            strip.vertices.push_back({x, p[1], p[0]});
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(columns); ++i) {
        for (uint32_t face = 0; face < 4; ++face) {
            const uint32_t a = i * 8 + face * 2;
            const uint32_t b = a + 1;
            const uint32_t c = a + 8;
            const uint32_t d = b + 8;
            strip.indices.insert(strip.indices.end(), {a, b, c, b, d, c});
        }
    }
    // The two ends, each with its own corners.
    for (int end = 0; end < 2; ++end) {
        const float x = end == 0 ? -0.5f * length : 0.5f * length;
        const auto first = static_cast<uint32_t>(strip.vertices.size());
        for (const Vec3& corner :
             {Vec3{x, -h, -w}, Vec3{x, h, -w}, Vec3{x, -h, w}, Vec3{x, h, w}}) {
            strip.vertices.push_back(corner);
        }
        const uint32_t lb = first;
        const uint32_t lt = first + 1;
        const uint32_t rb = first + 2;
        const uint32_t rt = first + 3;
        if (end == 0) {
            strip.indices.insert(strip.indices.end(), {lb, rb, lt, rb, rt, lt});
        } else {
            strip.indices.insert(strip.indices.end(), {lb, lt, rb, rb, lt, rt});
        }
    }
    return strip;
}

// Where the pickle chips lie: one in the middle and a ring around it, each a little tilted and
// at its own height, as if dropped.
struct Chip {
    Vec3 centre;
    Quat tilt;
};

std::vector<Chip> PickleChips(float thickness) {
    std::vector<Chip> chips;
    // In units of the slot's height.
    const float heights[] = {0.07f, -0.1f, 0.03f, -0.07f, 0.1f, -0.03f, 0.0f};
    for (int k = 0; k < 7; ++k) {
        const float a = k == 0 ? 0.0f : (static_cast<float>(k) + 0.2f) * kTwoPi / 6.0f;
        const float r = k == 0 ? 0.0f : 0.74f;
        const Vec3 centre{r * std::cos(a), heights[k] * thickness, r * std::sin(a)};
        const float tipX = 7.0f * std::sin(3.1f * static_cast<float>(k) + 0.4f);
        const float tipZ = 7.0f * std::cos(2.3f * static_cast<float>(k) + 1.1f);
        chips.push_back({centre, Quat::Euler(tipX, 0.0f, tipZ)});
    }
    return chips;
}

constexpr float kChipRadius = 0.36f;

float ChipHeight(float thickness) {
    return thickness * 0.36f;
}

// Puts a copy of `part`, built around the origin, on every chip.
Mesh OnEveryChip(const Mesh& part, float thickness) {
    Mesh all;
    for (const Chip& chip : PickleChips(thickness)) {
        Mesh placed = part;
        for (Vec3& v : placed.vertices) {
            v = chip.centre + chip.tilt * v;
        }
        AppendMesh(all, placed);
    }
    FinishMesh(all);
    return all;
}

// The rashers lie side by side across z, each waving along its length in its own rhythm.
struct Rasher {
    float z;
    float phase;
};
constexpr Rasher kRashers[] = {{-0.5f, 0.0f}, {0.5f, 1.9f}};
constexpr float kRasherWidth = 0.95f;

float RasherLift(float x, float phase) {
    return 0.065f * std::sin(2.0f * kPi * x / 1.05f + phase);
}

float LeanHeight(float thickness) {
    return thickness * 0.26f;
}

// A strip laid along one rasher: `across` from the rasher's middle, `lift` above its middle.
Mesh RasherStrip(const Rasher& rasher, float length, float width, float height, float across,
                 float lift) {
    Mesh strip = Strip(length, width, height, 20);
    for (Vec3& v : strip.vertices) {
        // Cut edges are never quite straight.
        const float ragged = 1.0f + 0.05f * std::sin(5.3f * v.x + 3.0f * rasher.phase);
        v.z = rasher.z + across + v.z * ragged;
        v.y += lift + RasherLift(v.x, rasher.phase);
    }
    return strip;
}

// The avocado's outline: round at the stone's end, narrowing towards the stalk.
float AvocadoOutline(float angle) {
    return 1.0f + 0.14f * std::cos(angle) + 0.035f * std::cos(2.0f * angle);
}
// Moves the pear shape back so that it sits in the middle of its slot.
constexpr float kAvocadoShift = -0.12f;

Mesh AvocadoLayer(float radius, float y) {
    Mesh layer = Decal(radius, 48, 3, y);
    Reshape(layer, AvocadoOutline);
    Offset(layer, {kAvocadoShift, 0.0f, 0.0f});
    FinishMesh(layer);
    return layer;
}

float AvocadoTop(float thickness) {
    return thickness * 0.33f;
}

}  // namespace

Mesh BunHeelCrust(float radius, float height) {
    const float bottom = -0.5f * height;
    const float top = 0.5f * height;
    const float lower = 0.12f;  // the rounding of the edge on the plate
    const float upper = 0.2f;   // the rounding of the crust at the cut
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= 3; ++r) {
        profile.push_back({(radius - lower) * static_cast<float>(r) / 3.0f, bottom});
    }
    for (int s = 1; s <= 3; ++s) {
        const float t = -0.5f * kPi + 0.5f * kPi * static_cast<float>(s) / 3.0f;
        profile.push_back(
            {radius - lower + lower * std::cos(t), bottom + lower + lower * std::sin(t)});
    }
    // A slight belly on the side, as the dough rose.
    profile.push_back({radius + 0.02f, 0.5f * (bottom + lower + top - upper)});
    for (int s = 0; s <= 4; ++s) {
        const float t = 0.5f * kPi * static_cast<float>(s) / 4.0f;
        profile.push_back(
            {radius - upper + upper * std::cos(t), top - upper + upper * std::sin(t)});
    }
    for (int r = 2; r >= 0; --r) {
        profile.push_back({(radius - upper) * static_cast<float>(r) / 3.0f, top});
    }
    return BuildLathe(profile, 48);
}

Mesh BunHeelCrumb(float radius, float height) {
    const float edge = radius - 0.16f;
    Mesh crumb = Decal(edge, 48, 5, 0.5f * height + kLift);
    for (Vec3& v : crumb.vertices) {
        const float r = std::sqrt(v.x * v.x + v.z * v.z) / edge;
        // The soft inside of the bread rises a touch above its crust.
        v.y += 0.015f * (1.0f - r * r);
    }
    FinishMesh(crumb);
    return crumb;
}

namespace {

// The crown of the bread top: an elliptical dome from its widest ring up to the top.
struct Crown {
    float bulge;  // the widest radius
    float waist;  // the height of the widest ring from the origin
    float rise;   // from the widest ring to the top
};

Crown CrownOf(float radius, float height) {
    const float base = 0.22f * height;
    return {radius + 0.1f, -0.5f * height + base, height - base};
}

}  // namespace

Mesh BunCrown(float radius, float height) {
    const Crown crown = CrownOf(radius, height);
    const float bottom = -0.5f * height;
    const float round = crown.waist - bottom;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= 3; ++r) {
        profile.push_back({(crown.bulge - round) * static_cast<float>(r) / 3.0f, bottom});
    }
    for (int s = 1; s <= 3; ++s) {
        const float t = -0.5f * kPi + 0.5f * kPi * static_cast<float>(s) / 3.0f;
        profile.push_back(
            {crown.bulge - round + round * std::cos(t), crown.waist + round * std::sin(t)});
    }
    constexpr int kDomeRings = 10;
    for (int s = 1; s <= kDomeRings; ++s) {
        const float t = 0.5f * kPi * static_cast<float>(s) / kDomeRings;
        profile.push_back({crown.bulge * std::cos(t), crown.waist + crown.rise * std::sin(t)});
    }
    profile.back().radius = 0.0f;
    return BuildLathe(profile, 40);
}

Mesh SesameSeeds(float radius, float height) {
    const Crown crown = CrownOf(radius, height);
    const Mesh unit = BuildSphere(1.0f, 8, 4);
    constexpr int kSeeds = 24;
    // Over the upper part of the dome only, evenly by area: seeds do not stick to the sides.
    const float lowest = std::cos(1.05f);
    Mesh seeds;
    for (int i = 0; i < kSeeds; ++i) {
        const float f = (static_cast<float>(i) + 0.5f) / kSeeds;
        const float polar = std::acos(1.0f - f * (1.0f - lowest));
        const float around = kGoldenAngle * static_cast<float>(i);
        const float s = std::sin(polar);
        const Vec3 onDome{crown.bulge * s * std::cos(around),
                          crown.waist + crown.rise * std::cos(polar),
                          crown.bulge * s * std::sin(around)};
        const Vec3 normal = Vec3{onDome.x / (crown.bulge * crown.bulge),
                                 (onDome.y - crown.waist) / (crown.rise * crown.rise),
                                 onDome.z / (crown.bulge * crown.bulge)}
                                .Normalized();
        // Around the dome is always perpendicular to its normal; each seed turns its own way.
        const Vec3 tangent{-std::sin(around), 0.0f, std::cos(around)};
        const Vec3 other = Cross(tangent, normal);
        const float twist = 1.7f * static_cast<float>(i);
        const Vec3 along = tangent * std::cos(twist) + other * std::sin(twist);
        AddEllipsoid(seeds, unit, onDome + normal * 0.012f, along, normal, {0.085f, 0.03f, 0.048f});
    }
    FinishMesh(seeds);
    return seeds;
}

namespace {

float PattyHeight(float thickness) {
    return thickness * 0.86f;
}

// Lumps of ground meat, in units of height, over the patty's faces.
float PattyLumps(float x, float z) {
    return 0.016f * (std::sin(4.1f * x + 0.7f) * std::sin(3.7f * z + 1.9f) +
                     0.6f * std::sin(7.3f * x - 5.1f * z + 0.3f) +
                     0.4f * std::sin(11.0f * x + 9.0f * z + 1.2f));
}

}  // namespace

Mesh Patty(float thickness) {
    const float half = 0.5f * PattyHeight(thickness);
    Mesh patty = Disc(1.22f, PattyHeight(thickness), 0.09f, 40, 4);
    Reshape(patty, [](float a) {
        return 1.0f + 0.03f * std::sin(3.0f * a + 0.5f) + 0.02f * std::sin(7.0f * a + 1.3f) +
               0.012f * std::sin(13.0f * a + 2.1f);
    });
    for (Vec3& v : patty.vertices) {
        // Both faces are lumpy; the middle of the side is not.
        v.y += PattyLumps(v.x, v.z) * (v.y / half);
    }
    FinishMesh(patty);
    return patty;
}

Mesh PattyGrillMarks(float thickness) {
    const float top = 0.5f * PattyHeight(thickness) + kLift;
    // Bars across the patty at a slant, as the grill left them, each as long as the patty is
    // wide where it lies.
    const Quat slant = Quat::Euler(0.0f, 35.0f, 0.0f);
    Mesh marks;
    for (float across : {-0.6f, -0.2f, 0.2f, 0.6f}) {
        const float chord = 2.0f * std::sqrt(1.0f - across * across) * 0.95f;
        Mesh bar = Strip(chord, 0.09f, 0.01f, 12);
        for (Vec3& v : bar.vertices) {
            v = slant * (v + Vec3{0.0f, 0.0f, across});
            v.y += top + PattyLumps(v.x, v.z);
        }
        AppendMesh(marks, bar);
    }
    FinishMesh(marks);
    return marks;
}

Mesh CheeseSheet(float side, float thickness) {
    const float sheet = thickness * 0.22f;
    Mesh cheese = BuildBox({side, sheet, side}, 9);
    const float half = 0.5f * side;
    const float corner = half * std::sqrt(2.0f);
    for (Vec3& v : cheese.vertices) {
        const float r = std::sqrt(v.x * v.x + v.z * v.z);
        const float edge = std::max(std::fabs(v.x), std::fabs(v.z)) / half;
        // Flat over the food below, bending down past its rim; the corners hang the lowest.
        const float droop =
            0.3f * Smooth(0.85f * half, corner, r) + 0.04f * edge * edge * edge * edge;
        v.y += 0.5f * thickness - 0.5f * sheet - 0.01f - droop;
    }
    FinishMesh(cheese);
    return cheese;
}

Mesh LettuceLeaf(float radius, float height, float y, float phase) {
    Mesh leaf = Disc(radius, height, height * 0.45f, 64, 3);
    for (Vec3& v : leaf.vertices) {
        const float a = Angle(v);
        const float rim = std::sqrt(v.x * v.x + v.z * v.z) / radius;
        // The ruffles grow towards the rim, and with the leaf; the middle of a leaf lies flat.
        const float ruffle = radius * rim * rim * rim * rim;
        v.y += y +
               (0.057f * std::sin(9.0f * a + phase) + 0.023f * std::sin(14.0f * a + 2.0f * phase)) *
                   ruffle;
        const float frill =
            1.0f + 0.05f * std::sin(6.0f * a + phase) + 0.035f * std::sin(13.0f * a + 3.0f * phase);
        v.x *= frill;
        v.z *= frill;
    }
    FinishMesh(leaf);
    return leaf;
}

namespace {

float TomatoTop(float thickness) {
    return thickness * 0.4f;
}

constexpr int kPockets = 6;
constexpr float kPocketRadius = 0.56f;

float PocketAngle(int k) {
    return (static_cast<float>(k) + 0.25f) * kTwoPi / kPockets;
}

}  // namespace

Mesh TomatoFlesh(float thickness) {
    Mesh flesh = Disc(1.15f, 2.0f * TomatoTop(thickness), 0.07f, 40, 3);
    Reshape(flesh, [](float a) { return 1.0f + 0.015f * std::sin(5.0f * a + 0.8f); });
    FinishMesh(flesh);
    return flesh;
}

Mesh TomatoWalls(float thickness) {
    Mesh walls = Decal(0.94f, 40, 3, TomatoTop(thickness) + kLift);
    Reshape(walls, [](float a) { return 1.0f + 0.015f * std::sin(5.0f * a + 0.8f); });
    FinishMesh(walls);
    return walls;
}

Mesh TomatoPockets(float thickness) {
    const Mesh unit = BuildDisc(1.0f, 14, 2);
    Mesh pockets;
    for (int k = 0; k < kPockets; ++k) {
        const float a = PocketAngle(k);
        const float c = std::cos(a);
        const float s = std::sin(a);
        Mesh pocket = unit;
        for (Vec3& v : pocket.vertices) {
            // A wedge: long along the radius, wider towards the rim.
            const float radial = v.x * 0.25f;
            const float across = v.z * (0.13f + 0.1f * (v.x * 0.5f + 0.5f));
            const float r = kPocketRadius + radial;
            v = {r * c - across * s, TomatoTop(thickness) + 2.0f * kLift, r * s + across * c};
        }
        AppendMesh(pockets, pocket);
    }
    FinishMesh(pockets);
    return pockets;
}

Mesh TomatoSeeds(float thickness) {
    const Mesh unit = BuildSphere(1.0f, 6, 3);
    Mesh seeds;
    for (int k = 0; k < kPockets; ++k) {
        const float a = PocketAngle(k);
        const Vec3 outwards{std::cos(a), 0.0f, std::sin(a)};
        const Vec3 sideways{-outwards.z, 0.0f, outwards.x};
        for (int j = 0; j < 4; ++j) {
            const float r = kPocketRadius - 0.15f + 0.1f * static_cast<float>(j);
            const float zig = (j % 2 == 0 ? 1.0f : -1.0f) * 0.05f;
            const Vec3 centre = outwards * r + sideways * zig +
                                Vec3{0.0f, TomatoTop(thickness) + 3.0f * kLift, 0.0f};
            AddEllipsoid(seeds, unit, centre, outwards, Vec3::Up(), {0.045f, 0.012f, 0.028f});
        }
    }
    FinishMesh(seeds);
    return seeds;
}

Mesh OnionSkinRing(float thickness) {
    Mesh ring = Ring(1.06f, 0.13f, thickness * 0.72f, 40);
    FinishMesh(ring);
    return ring;
}

Mesh OnionInnerRings(float thickness) {
    Mesh rings;
    const float middles[] = {0.8f, 0.55f, 0.31f};
    for (float middle : middles) {
        // Fewer steps around the smaller rings, which show fewer facets.
        const int segments = std::max(14, static_cast<int>(36.0f * middle));
        AppendMesh(rings, Ring(middle, 0.12f, thickness * 0.68f, segments));
    }
    FinishMesh(rings);
    return rings;
}

Mesh PickleRinds(float thickness) {
    return OnEveryChip(Disc(kChipRadius, ChipHeight(thickness), 0.03f, 20, 1), thickness);
}

Mesh PickleFlesh(float thickness) {
    return OnEveryChip(Decal(kChipRadius - 0.07f, 20, 2, 0.5f * ChipHeight(thickness) + kLift),
                       thickness);
}

Mesh PickleCores(float thickness) {
    return OnEveryChip(Decal(0.14f, 14, 1, 0.5f * ChipHeight(thickness) + 2.0f * kLift), thickness);
}

Mesh BaconLean(float length, float thickness) {
    Mesh lean;
    for (const Rasher& rasher : kRashers) {
        AppendMesh(lean,
                   RasherStrip(rasher, length, kRasherWidth, LeanHeight(thickness), 0.0f, 0.0f));
    }
    FinishMesh(lean);
    return lean;
}

Mesh BaconFat(float length, float thickness) {
    const float onTop = 0.5f * LeanHeight(thickness);
    const float height = 0.02f;
    Mesh fat;
    for (const Rasher& rasher : kRashers) {
        // A broad band along one edge and a thin streak through the middle of the meat.
        AppendMesh(fat, RasherStrip(rasher, length * 0.98f, 0.26f, height, -0.3f, onTop));
        AppendMesh(fat, RasherStrip(rasher, length * 0.9f, 0.08f, height, 0.16f, onTop));
    }
    FinishMesh(fat);
    return fat;
}

namespace {

float EggWhiteTop(float thickness) {
    return -thickness * 0.1f;
}

}  // namespace

Mesh EggWhite(float thickness) {
    const float height = thickness * 0.33f;
    Mesh white = Disc(1.1f, height, 0.045f, 48, 4);
    Reshape(white, [](float a) {
        return 1.0f + 0.06f * std::sin(2.0f * a + 0.3f) + 0.045f * std::sin(3.0f * a + 1.1f) +
               0.02f * std::sin(5.0f * a + 2.0f);
    });
    for (Vec3& v : white.vertices) {
        const float r = std::sqrt(v.x * v.x + v.z * v.z);
        // The white sets thicker round the yolk.
        if (v.y > 0.0f) {
            v.y += 0.025f * (1.0f - Smooth(0.3f, 0.9f, r));
        }
        v.y += EggWhiteTop(thickness) - 0.5f * height;
    }
    FinishMesh(white);
    return white;
}

Mesh EggYolk(float thickness) {
    Mesh yolk = BuildDome(0.44f, thickness * 0.62f, 32, 6);
    Offset(yolk, {0.12f, EggWhiteTop(thickness) - 0.01f, -0.1f});
    return yolk;
}

Mesh AvocadoSkin(float thickness) {
    Mesh skin = Disc(1.0f, 2.0f * AvocadoTop(thickness), 0.05f, 48, 3);
    Reshape(skin, AvocadoOutline);
    Offset(skin, {kAvocadoShift, 0.0f, 0.0f});
    FinishMesh(skin);
    return skin;
}

Mesh AvocadoFlesh(float thickness) {
    return AvocadoLayer(0.93f, AvocadoTop(thickness) + kLift);
}

Mesh AvocadoHeart(float thickness) {
    return AvocadoLayer(0.7f, AvocadoTop(thickness) + 2.0f * kLift);
}

Mesh AvocadoStone(float thickness) {
    // Half sunk in the flesh, as it sits in its hollow.
    Mesh stone = BuildDome(0.3f, thickness * 0.22f, 24, 5);
    Offset(stone, {kAvocadoShift + 0.2f, AvocadoTop(thickness) - 0.02f, 0.0f});
    return stone;
}

}  // namespace scenes
