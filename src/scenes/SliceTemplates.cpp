#include "scenes/SliceTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "feedback/Jellyfier.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "scenes/FoodLooks.h"
#include "scenes/ScenePieces.h"
#include "stacking/SliceBehaviour.h"

namespace scenes {

using platform::Mesh;
using platform::Vec3;

namespace {

enum class Footprint { Round, Square };

struct SliceRecipe {
    std::string kind;
    Footprint footprint = Footprint::Round;
    FoodLook look;
    // Sweeping slices start see-through-capable; the base and the bread top only ever look
    // opaque.
    bool sweeps = true;
    // Collider height and the centre of the collider from the slice's origin.
    float height = kSliceThickness;
    float radius = kSliceRadius;
};

// Every slice of the burger gets the same push at the finish, so its mass decides how far it
// flies: a leaf of salad sails on, the patty stays close. Around a kilogram, the weight the
// throw-off of a rejected slice and the knock-off by an obstacle are sized for.
struct KindMass {
    const char* kind;
    float kilograms;
};
constexpr KindMass kMasses[] = {
    {"Tomato", 1.0f}, {"Onion", 0.8f},    {"Pickle", 0.7f},    {"Bacon", 1.1f},
    {"Egg", 0.9f},    {"Avocado", 1.0f},  {"Steak", 1.5f},     {"Salad", 0.6f},
    {"Cheese", 1.2f}, {"BreadTop", 1.3f}, {"BottomBun", 1.4f},
};

float MassOf(const std::string& kind) {
    for (const KindMass& entry : kMasses) {
        if (kind == entry.kind) {
            return entry.kilograms;
        }
    }
    return 1.0f;
}

// The opaque and the see-through paint of a layer differ only in blending, so a slice keeps
// its colours when it settles.
std::shared_ptr<const platform::Material> FoodPaint(std::string name, const FoodLayer& layer,
                                                    bool seeThrough) {
    auto paint = std::make_shared<platform::Material>();
    paint->name = std::move(name);
    paint->baseColor = layer.color;
    paint->transparent = seeThrough;
    paint->smoothness = layer.smoothness;
    return paint;
}

platform::Template MakeSlice(const SliceRecipe& recipe) {
    struct Look {
        std::string name;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const platform::Material> drawn;
        std::shared_ptr<const platform::Material> opaque;
    };
    std::vector<Look> looks;
    for (const FoodLayer& layer : recipe.look.layers) {
        const std::string name = recipe.kind + "." + layer.name;
        auto opaque = FoodPaint(name, layer, false);
        auto drawn = recipe.sweeps ? FoodPaint(name + ".see", layer, true) : opaque;
        looks.push_back({layer.name, layer.mesh, drawn, opaque});
    }
    const float mass = MassOf(recipe.kind);
    return {recipe.kind, [looks, recipe, mass](platform::SceneObject& root) {
                auto& slice = root.AddComponent<stacking::SliceBehaviour>();
                slice.mainColor = recipe.look.mainColor;
                auto& body = root.AddComponent<platform::Rigidbody>();
                body.SetKinematic(true);
                body.SetMass(mass);
                // Upright on the stack's axis until the launch frees them: the car carries the
                // burger by moving its parent, while the physics sees the moving deck drag at
                // whatever rests on it, which would walk a free slice out of the burger.
                body.SetConstraints(platform::RigidbodyConstraints::OnlyVerticalMotion);
                // A slice can fall five units onto a stack step of 0.3: swept, so it lands
                // on top rather than inside.
                body.SetDetection(platform::CollisionDetection::Continuous);
                // Landed slices ride the car kinematic, and must still feel the obstacles.
                body.SetReportsStaticContacts(true);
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
                        AddMeshChild(root, look.name, Vec3::Zero(), look.mesh, look.drawn);
                    part.AddComponent<feedback::Jellyfier>();
                    slice.opaqueMats.push_back(look.opaque);
                }
            }};
}

}  // namespace

SliceTemplates MakeSliceTemplates() {
    const float t = kSliceThickness;
    const float r = kSliceRadius;
    SliceTemplates templates;

    templates.pool.push_back(MakeSlice({"Tomato", Footprint::Round, TomatoLook(t)}));
    templates.pool.push_back(MakeSlice({"Onion", Footprint::Round, OnionLook(t)}));
    templates.pool.push_back(MakeSlice({"Pickle", Footprint::Round, PickleLook(t)}));
    templates.pool.push_back(MakeSlice({"Bacon", Footprint::Square, BaconLook(r, t)}));
    templates.pool.push_back(MakeSlice({"Egg", Footprint::Round, EggLook(t)}));
    templates.pool.push_back(MakeSlice({"Avocado", Footprint::Round, AvocadoLook(t)}));

    templates.steak = MakeSlice({"Steak", Footprint::Round, SteakLook(t)});
    templates.salad = MakeSlice({"Salad", Footprint::Round, SaladLook(t)});
    templates.cheese = MakeSlice({"Cheese", Footprint::Square, CheeseLook(r, t)});

    SliceRecipe top{"BreadTop", Footprint::Round, BreadTopLook(r, kBreadTopHeight)};
    top.sweeps = false;
    top.height = kBreadTopHeight;
    templates.breadTop = MakeSlice(top);

    SliceRecipe bottom{"BottomBun", Footprint::Round, BottomBunLook(kBaseRadius, kBaseThickness)};
    bottom.sweeps = false;
    bottom.height = kBaseThickness;
    bottom.radius = kBaseRadius;
    templates.bottomBun = MakeSlice(bottom);
    return templates;
}

}  // namespace scenes
