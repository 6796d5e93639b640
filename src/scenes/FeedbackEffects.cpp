/*
 * Builds the short-lived effects that reward the player: a glitter burst with a chime, a "+1"
 * badge, and a win burst fixed to the camera. The first two are templates, whose lambdas fill in a
 * root handed to them later. The win effect is instead a real object, made once and left inactive
 * until something turns it on.
 */
#include "scenes/FeedbackEffects.h"

#include <memory>
#include <vector>

#include "feedback/TextSmashBehaviour.h"
#include "platform/Color.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/MeshBuilders.h"

namespace scenes {

using platform::Color;
using platform::SceneObject;

namespace {

constexpr float kBadgeLifetime = 1.2f;

// Sets only what differs between bursts; callers adjust the rest through the returned reference,
// and untouched fields keep the ParticleSystem defaults. Count, size and speed convert into one
// another silently, so mind their order.
platform::ParticleSystem& AddBurst(SceneObject& parent, const char* name, Color color, int count,
                                   float size, float speed) {
    SceneObject& o = parent.GetWorld().CreateObject(name, &parent);
    auto& s = o.AddComponent<platform::ParticleSystem>();
    s.startColor = color;
    s.burst = count;
    s.startSize = size;
    s.startSpeed = speed;
    return s;
}

}  // namespace

platform::Template PickUpParticlesTemplate() {
    return {"NewObjectParticles", [](SceneObject& root) {
                root.AddComponent<platform::SoundEmitter>().sound = "chime";
                auto& glitter =
                    AddBurst(root, "Glitter", Color::Rgb(255, 230, 90), 30, 0.08f, 2.5f);
                glitter.lifetime = 0.8f;
                glitter.gravity = -0.5f;
                auto& ring = AddBurst(root, "Ring", Color::Rgb(120, 240, 140), 18, 0.12f, 3.5f);
                ring.lifetime = 0.5f;
                // Without gravity and with a wide spread the ring opens evenly, while the
                // glitter's negative gravity pulls it the opposite way to the win burst's.
                ring.gravity = 0.0f;
                ring.spreadDegrees = 90.0f;
            }};
}

// Meshes and paints are made once, here, and shared by each badge the template builds.
platform::Template PickUpTextTemplate() {
    // Plates in the x-y plane face the ride camera, which looks along +z from behind the car.
    auto plate = Share(BuildBox({1.4f, 0.7f, 0.02f}, 1));
    auto bar = Share(BuildBox({0.4f, 0.1f, 0.03f}, 1));
    auto stem = Share(BuildBox({0.1f, 0.4f, 0.03f}, 1));
    auto one = Share(BuildBox({0.1f, 0.45f, 0.03f}, 1));
    const Color colours[] = {Color::Rgb(120, 230, 90), Color::Rgb(255, 200, 50),
                             Color::Rgb(255, 120, 200)};
    std::vector<std::shared_ptr<const platform::Material>> paints;
    for (const Color& c : colours) {
        paints.push_back(MakePaint("PickUpBadge", c, false, true));
    }
    auto ink = MakePaint("PickUpInk", Color::White(), false, true);
    // Capturing by value keeps the shared meshes and paints alive after this function returns;
    // captured by reference, they would be gone when the lambda runs.
    return {"TextAddIngredients", [=](SceneObject& root) {
                auto& smash = root.AddComponent<feedback::TextSmashBehaviour>();
                smash.speed = 1.5f;
                for (const auto& paint : paints) {
                    SceneObject& badge = AddMeshChild(root, "Badge", {}, plate, paint);
                    // "+1" on the badge.
                    AddMeshChild(badge, "Plus", {-0.2f, 0.0f, -0.03f}, bar, ink);
                    // Bar and stem share one centre and cross into a plus. At z -0.03 their backs
                    // are at -0.015, just in front of the plate's face at -0.01, on the camera's
                    // side.
                    AddMeshChild(badge, "Plus", {-0.2f, 0.0f, -0.03f}, stem, ink);
                    AddMeshChild(badge, "One", {0.25f, 0.0f, -0.03f}, one, ink);
                    // The three coloured badges start hidden, and TextSmashBehaviour receives
                    // their renderers to choose from. The ink pieces are children, so they show
                    // and hide with their badge.
                    badge.SetActive(false);
                    smash.randomSprites.push_back(badge.GetComponent<platform::MeshRenderer>());
                }
                // The delayed destroy is booked as the badge is built, so whoever spawns it need
                // not clean it up.
                root.GetWorld().Destroy(root, kBadgeLifetime);
            }};
}

SceneObject& BuildWinEffect(SceneObject& camera) {
    SceneObject& effect = camera.GetWorld().CreateObject("ParticleEmoji", &camera);
    // In front of the lens and a little low, so the burst rises through the picture.
    effect.GetTransform().SetLocalPosition({0.0f, -1.5f, 7.0f});
    const Color colours[] = {Color::Rgb(255, 215, 50), Color::Rgb(255, 110, 170),
                             Color::Rgb(110, 220, 255), Color::Rgb(140, 240, 120)};
    for (const Color& c : colours) {
        // Four colours of 14 each, plus the 40 stars below, make 96 particles in one win burst.
        auto& s = AddBurst(effect, "Emoji", c, 14, 0.45f, 6.0f);
        s.lifetime = 2.5f;
        s.gravity = 3.0f;
        s.spreadDegrees = 40.0f;
    }
    auto& stars = AddBurst(effect, "Stars", Color::White(), 40, 0.12f, 8.0f);
    stars.lifetime = 1.5f;
    stars.gravity = 2.0f;
    effect.SetActive(false);
    return effect;
}

}  // namespace scenes
