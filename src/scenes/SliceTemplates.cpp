#include "scenes/SliceTemplates.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "feedback/Jellyfier.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/MeshBuilders.h"
#include "stacking/SliceBehaviour.h"

namespace scenes {

using platform::Color;
using platform::Mesh;
using platform::Vec3;

namespace {

// Enough segments and rings for a few hundred vertices per slice, so a press dents it softly.
constexpr int kSegments = 32;
constexpr int kBoxSubdivisions = 8;

enum class Footprint { Round, Square };

// One visible part of a slice: a mesh drawn in one colour at an offset from the slice's centre.
struct Layer {
    std::string name;
    std::shared_ptr<const Mesh> mesh;
    Color color;
    Vec3 offset;
};

struct SliceRecipe {
    std::string kind;
    Color mainColor;
    Footprint footprint = Footprint::Round;
    std::vector<Layer> layers;
    // Sweeping slices start see-through-capable; the base and the bread top only ever look
    // opaque.
    bool sweeps = true;
    // Collider height and the centre of the collider from the slice's origin.
    float height = kSliceThickness;
    float radius = kSliceRadius;
};

platform::Template MakeSlice(const SliceRecipe& recipe) {
    struct Look {
        std::string name;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const platform::Material> drawn;
        std::shared_ptr<const platform::Material> opaque;
        Vec3 offset;
    };
    std::vector<Look> looks;
    for (const Layer& layer : recipe.layers) {
        auto opaque = MakePaint(recipe.kind + "." + layer.name, layer.color);
        auto drawn = recipe.sweeps
                         ? MakePaint(recipe.kind + "." + layer.name + ".see", layer.color, true)
                         : opaque;
        looks.push_back({layer.name, layer.mesh, drawn, opaque, layer.offset});
    }
    return {recipe.kind, [looks, recipe](platform::SceneObject& root) {
                auto& slice = root.AddComponent<stacking::SliceBehaviour>();
                slice.mainColor = recipe.mainColor;
                auto& body = root.AddComponent<platform::Rigidbody>();
                body.SetKinematic(true);
                // A slice can fall five units onto a stack step of 0.3: swept, so it lands
                // on top rather than inside.
                body.SetDetection(platform::CollisionDetection::Continuous);
                if (recipe.footprint == Footprint::Square) {
                    root.AddComponent<platform::BoxCollider>().SetSize(
                        {2.0f * recipe.radius, recipe.height, 2.0f * recipe.radius});
                } else {
                    auto& shape = root.AddComponent<platform::CylinderCollider>();
                    shape.SetRadius(recipe.radius);
                    shape.SetHeight(recipe.height);
                }
                for (const Look& look : looks) {
                    platform::SceneObject& part =
                        AddMeshChild(root, look.name, look.offset, look.mesh, look.drawn);
                    part.AddComponent<feedback::Jellyfier>();
                    slice.opaqueMats.push_back(look.opaque);
                }
            }};
}

std::shared_ptr<const Mesh> Disc(float radius, float height, float bevel) {
    CylinderShape shape;
    shape.radius = radius;
    shape.height = height;
    shape.bevel = bevel;
    shape.segments = kSegments;
    return Share(BuildCylinder(shape));
}

// A lettuce leaf: a thin disc whose rim waves up and down and in and out.
std::shared_ptr<const Mesh> Leaf(float radius, float height) {
    CylinderShape shape;
    shape.radius = radius;
    shape.height = height;
    shape.bevel = height * 0.4f;
    shape.segments = 48;
    shape.capRings = 4;
    Mesh leaf = BuildCylinder(shape);
    for (Vec3& v : leaf.vertices) {
        const float r = std::sqrt(v.x * v.x + v.z * v.z);
        const float angle = std::atan2(v.z, v.x);
        const float rim = r / radius;
        v.y += 0.06f * std::sin(7.0f * angle) * rim * rim;
        const float ragged = 1.0f + 0.05f * std::sin(5.0f * angle + 1.0f);
        v.x *= ragged;
        v.z *= ragged;
    }
    FinishMesh(leaf);
    return Share(std::move(leaf));
}

// A rasher: a flat strip rippling along its length.
std::shared_ptr<const Mesh> Rasher(float length, float height, float width) {
    Mesh strip = BuildBox({length, height * 0.7f, width}, kBoxSubdivisions);
    for (Vec3& v : strip.vertices) {
        v.y += 0.045f * std::sin(v.x * 4.0f);
    }
    FinishMesh(strip);
    return Share(std::move(strip));
}

// A square slice whose corners sag a little.
std::shared_ptr<const Mesh> Sheet(float side, float height) {
    Mesh sheet = BuildBox({side, height * 0.8f, side}, kBoxSubdivisions);
    const float half = side * 0.5f;
    for (Vec3& v : sheet.vertices) {
        v.y -= 0.08f * (std::fabs(v.x) / half) * (std::fabs(v.z) / half);
    }
    FinishMesh(sheet);
    return Share(std::move(sheet));
}

}  // namespace

SliceTemplates MakeSliceTemplates() {
    const float t = kSliceThickness;
    SliceTemplates templates;

    templates.pool.push_back(
        MakeSlice({"Tomato",
                   Color::Rgb(220, 45, 35),
                   Footprint::Round,
                   {{"Flesh", Disc(1.15f, t, 0.08f), Color::Rgb(220, 45, 35), {}},
                    {"Seeds",
                     Disc(0.55f, t * 0.2f, 0.0f),
                     Color::Rgb(250, 120, 90),
                     {0.0f, t * 0.45f, 0.0f}}}}));
    templates.pool.push_back(
        MakeSlice({"Onion",
                   Color::Rgb(215, 190, 230),
                   Footprint::Round,
                   {{"Ring", Disc(1.1f, t * 0.8f, 0.1f), Color::Rgb(215, 190, 230), {}}}}));
    templates.pool.push_back(
        MakeSlice({"Pickle",
                   Color::Rgb(110, 150, 45),
                   Footprint::Round,
                   {{"Skin", Disc(1.05f, t * 0.8f, 0.1f), Color::Rgb(110, 150, 45), {}}}}));
    templates.pool.push_back(MakeSlice(
        {"Bacon",
         Color::Rgb(200, 85, 75),
         Footprint::Square,
         {{"RasherA", Rasher(2.3f, t, 0.95f), Color::Rgb(200, 85, 75), {0.0f, 0.0f, -0.5f}},
          {"RasherB", Rasher(2.3f, t, 0.95f), Color::Rgb(215, 105, 90), {0.0f, 0.0f, 0.5f}}}}));
    templates.pool.push_back(MakeSlice({"Egg",
                                        Color::Rgb(255, 250, 235),
                                        Footprint::Round,
                                        {{"White",
                                          Disc(1.15f, t * 0.6f, 0.06f),
                                          Color::Rgb(255, 250, 235),
                                          {0.0f, -t * 0.2f, 0.0f}},
                                         {"Yolk",
                                          Share(BuildDome(0.5f, t * 0.4f, kSegments, 6)),
                                          Color::Rgb(255, 190, 30),
                                          {0.0f, t * 0.1f, 0.0f}}}}));
    templates.pool.push_back(
        MakeSlice({"Avocado",
                   Color::Rgb(170, 200, 80),
                   Footprint::Round,
                   {{"Flesh", Disc(1.1f, t * 0.8f, 0.1f), Color::Rgb(170, 200, 80), {}}}}));

    templates.steak = MakeSlice({"Steak",
                                 Color::Rgb(110, 55, 30),
                                 Footprint::Round,
                                 {{"Patty", Disc(1.25f, t, 0.12f), Color::Rgb(110, 55, 30), {}}}});
    templates.salad = MakeSlice({"Salad",
                                 Color::Rgb(90, 190, 60),
                                 Footprint::Round,
                                 {{"Leaf", Leaf(1.3f, t * 0.5f), Color::Rgb(90, 190, 60), {}}}});
    templates.cheese = MakeSlice({"Cheese",
                                  Color::Rgb(255, 200, 40),
                                  Footprint::Square,
                                  {{"Sheet", Sheet(2.3f, t), Color::Rgb(255, 200, 40), {}}}});

    SliceRecipe top{"BreadTop",
                    Color::Rgb(215, 140, 60),
                    Footprint::Round,
                    {{"Crown",
                      Share(BuildDome(1.3f, kBreadTopHeight, kSegments, 8)),
                      Color::Rgb(215, 140, 60),
                      {0.0f, -kBreadTopHeight * 0.5f, 0.0f}}}};
    top.sweeps = false;
    top.height = kBreadTopHeight;
    templates.breadTop = MakeSlice(top);

    SliceRecipe bottom{
        "BottomBun",
        Color::Rgb(215, 140, 60),
        Footprint::Round,
        {{"Heel", Disc(kBaseRadius, kBaseThickness, 0.2f), Color::Rgb(215, 140, 60), {}}}};
    bottom.sweeps = false;
    bottom.height = kBaseThickness;
    bottom.radius = kBaseRadius;
    templates.bottomBun = MakeSlice(bottom);
    return templates;
}

}  // namespace scenes
