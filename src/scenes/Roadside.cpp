/*
 * Generates the land beside the road: one wide slab of grass and a few ready-made stretches of
 * trees, bushes and houses. MakeRoadsideLook does the costly work once, merging the shapes of a
 * stretch into one mesh per paint. AddRoadside then only hangs the shared meshes under a road
 * part. The link between the two is the order of the Paint values, which indexes both a stretch's
 * meshes and the list of paints. Placement comes from a hash and not from a random generator, so
 * it depends only on the stretch and the item.
 */
#include "scenes/Roadside.h"

#include <cstdint>

#include "platform/SceneObject.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/MeshBuilders.h"

namespace scenes {

using platform::Color;
using platform::Mesh;
using platform::Vec3;

namespace {

constexpr float kGroundThickness = 0.1f;
// Below the road's top, so the road reads above the grass without flickering into it.
constexpr float kGroundTop = -0.05f;
// Scenery repeats after this many road parts, 80 units at a part length of 20. Raising it adds
// variety at the cost of more meshes built at the start.
constexpr int kStretches = 4;

// The values index the mesh array in MakeStretch and the paints in MakeRoadsideLook, so both must
// keep this order. kPaints is the count and has to stay last.
enum Paint { kLeaves, kBark, kWalls, kRoofs, kPaints };

// The same scenery every run: a small hash of the stretch and the item.
float Hash(int a, int b) {
    // The arithmetic is unsigned, so it wraps on overflow and accepts negative inputs. The low 16
    // bits become a value from 0 to 1, both ends included.
    uint32_t h = static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// The part is taken by value, so shifting its vertices leaves the caller's mesh as it was.
void Place(Mesh& into, Mesh part, Vec3 at) {
    for (Vec3& v : part.vertices) {
        v += at;
    }
    AppendMesh(into, part);
}

Mesh Cone(float radius, float height) {
    // The profile runs from the centre of the base out to the rim and up to the tip. The rim is
    // listed twice so that base and slope each have their own points there. The base lies at y =
    // 0, so a cone is placed by its foot, while a cylinder is placed by its middle.
    return BuildLathe({{0.0f, 0.0f}, {radius, 0.0f}, {radius, 0.0f}, {0.0f, height}}, 10);
}

void AddTree(Mesh* meshes, Vec3 at, float size) {
    CylinderShape trunk;
    trunk.radius = 0.25f * size;
    trunk.height = 1.4f * size;
    trunk.segments = 8;
    trunk.capRings = 1;
    trunk.sideRings = 1;
    Place(meshes[kBark], BuildCylinder(trunk), at + Vec3{0.0f, trunk.height * 0.5f, 0.0f});
    // At size 1 the trunk ends at 1.4, the lower cone spans 1.0 to 3.4 and the upper one 2.2 to
    // 4.2, so the pieces overlap and leave no gaps.
    Place(meshes[kLeaves], Cone(1.5f * size, 2.4f * size), at + Vec3{0.0f, 1.0f * size, 0.0f});
    Place(meshes[kLeaves], Cone(1.1f * size, 2.0f * size), at + Vec3{0.0f, 2.2f * size, 0.0f});
}

void AddBush(Mesh* meshes, Vec3 at, float size) {
    // The centre is lower than the radius, so the sphere sinks into the ground and reads as a
    // mound.
    Place(meshes[kLeaves], BuildSphere(0.9f * size, 10, 6), at + Vec3{0.0f, 0.5f * size, 0.0f});
    Place(meshes[kLeaves], BuildSphere(0.6f * size, 10, 6),
          at + Vec3{0.8f * size, 0.35f * size, 0.3f * size});
}

void AddHouse(Mesh* meshes, Vec3 at, float size) {
    const Vec3 walls{4.0f * size, 2.6f * size, 3.6f * size};
    Place(meshes[kWalls], BuildBox(walls, 1), at + Vec3{0.0f, walls.y * 0.5f, 0.0f});
    // A four-sided lathe is a pyramid: the roof, turned to sit square on the walls.
    Mesh roof = BuildLathe(
        {{0.0f, 0.0f}, {3.1f * size, 0.0f}, {3.1f * size, 0.0f}, {0.0f, 1.8f * size}}, 4);
    for (Vec3& v : roof.vertices) {
        // Kept because v.x is overwritten before v.z needs the old value. The turn is 45 degrees
        // and brings a corner at 3.1 to about 2.19 on both axes, just past the walls' half sizes
        // of 2.0 and 1.8, which makes the eaves.
        const float x = v.x;
        v.x = (x - v.z) * 0.7071f;
        v.z = (x + v.z) * 0.7071f;
    }
    Place(meshes[kRoofs], roof, at + Vec3{0.0f, walls.y, 0.0f});
}

RoadsideLook::Stretch MakeStretch(int stretch, float length, float roadWidth) {
    Mesh meshes[kPaints];
    for (int side = -1; side <= 1; side += 2) {
        // Close to the road, trees and bushes; farther out, now and then a house.
        for (int item = 0; item < 4; ++item) {
            // Gives each item on each side its own number from 0 to 7. The offsets 17, 31 and 47
            // below keep the draws for distance, size and kind in separate ranges.
            const int key = item * 2 + (side + 1) / 2;
            // Each item stays within its own quarter of the length, so items spread along the
            // part. With a length of 20, item 1 lands between -5 and 0.
            const float along =
                (static_cast<float>(item) + Hash(stretch, key)) * length * 0.25f - length * 0.5f;
            // For a road 9 wide this is 7 to 16 from the middle, which keeps the trunks off the
            // road and its kerbs.
            const float out = roadWidth * 0.5f + 2.5f + 9.0f * Hash(stretch, key + 17);
            const Vec3 at{static_cast<float>(side) * out, kGroundTop, along};
            const float size = 0.8f + 0.5f * Hash(stretch, key + 31);
            if (Hash(stretch, key + 47) < 0.55f) {
                AddTree(meshes, at, size);
            } else {
                AddBush(meshes, at, size);
            }
        }
        if (Hash(stretch, side + 60) < 0.6f) {
            // Between 20.5 and 28.5 from the middle of a 9 wide road, behind the near trees and in
            // front of the far row.
            const float out = roadWidth * 0.5f + 16.0f + 8.0f * Hash(stretch, side + 70);
            AddHouse(meshes, {static_cast<float>(side) * out, kGroundTop, 0.0f},
                     0.9f + 0.4f * Hash(stretch, side + 80));
        }
        // A far row of trees closes the view.
        for (int item = 0; item < 3; ++item) {
            const float along = (static_cast<float>(item) + 0.5f) * length / 3.0f - length * 0.5f;
            const float out =
                roadWidth * 0.5f + 30.0f + 20.0f * Hash(stretch, item + side * 9 + 90);
            // The size is hashed without the side, so the far trees come in equal pairs across the
            // road, while their distances differ by side.
            AddTree(meshes, {static_cast<float>(side) * out, kGroundTop, along},
                    1.6f + Hash(stretch, item + 100));
        }
    }
    RoadsideLook::Stretch s;
    // Runs after all shapes are merged, since the meshes become read-only once shared. A stretch
    // without a house still adds its empty wall and roof meshes, so the indices keep matching the
    // paints.
    for (Mesh& m : meshes) {
        FinishMesh(m);
        s.meshes.push_back(Share(std::move(m)));
    }
    return s;
}

}  // namespace

RoadsideLook MakeRoadsideLook(float length, float roadWidth) {
    RoadsideLook look;
    look.ground = Share(BuildBox({roadWidth + 2.0f * kGroundReach, kGroundThickness, length}, 1));
    look.grass = MakePaint("Grass", Color::Rgb(118, 196, 96));
    // Listed in the order of the Paint values. A new paint needs an entry at the same place in
    // both.
    look.paints = {
        MakePaint("Leaves", Color::Rgb(54, 150, 72)), MakePaint("Bark", Color::Rgb(130, 86, 52)),
        MakePaint("Walls", Color::Rgb(250, 236, 210)), MakePaint("Roofs", Color::Rgb(210, 80, 64))};
    for (int i = 0; i < kStretches; ++i) {
        look.stretches.push_back(MakeStretch(i, length, roadWidth));
    }
    return look;
}

void AddRoadside(platform::SceneObject& part, const RoadsideLook& look, int stretch, bool solid) {
    platform::SceneObject& ground =
        AddMeshChild(part, "Ground", {0.0f, kGroundTop - kGroundThickness * 0.5f, 0.0f},
                     look.ground, look.grass);
    if (solid) {
        // The extents are half sizes, so doubling them gives the full box. Reading them from the
        // mesh keeps the collider equal to the visible ground.
        const platform::Mesh::Bounds& b = look.ground->GetBounds();
        AddBoxCollider(ground, b.extents * 2.0f, {});
    }
    const auto count = static_cast<int>(look.stretches.size());
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 becomes 3 with four stretches. The look must hold at least one
    // stretch, as the division needs a count above zero.
    const RoadsideLook::Stretch& s =
        look.stretches[static_cast<std::size_t>(((stretch % count) + count) % count)];
    for (std::size_t i = 0; i < s.meshes.size(); ++i) {
        // No offset is needed, because the vertices already hold positions relative to the road
        // part.
        AddMeshChild(part, "Scenery", {}, s.meshes[i], look.paints[i]);
    }
}

}  // namespace scenes
