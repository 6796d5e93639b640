/*
 * Carries a slice from its sweep over the stack, through the drop and landing, to riding the car
 * and coming to rest after the launch. Flags hold the state: InitSlice turns on the ray and the
 * wait for a contact, and StopRotation, EjectSlice, StuckInCar and the settle calls each switch
 * part of the behaviour. OnTick reads them for the per-frame work, while contacts and triggers act
 * as they arrive and pass game decisions to the StackManager. InitSlice has to run before the
 * looks can switch, as it makes the material copies they use.
 */
#include "stacking/SliceBehaviour.h"

#include <algorithm>

#include "feedback/Jellyfier.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "stacking/StackManager.h"

namespace stacking {

using platform::Color;
using platform::Material;
using platform::Vec3;

namespace {

constexpr Color kLineOverStack{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kLineOffStack{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void SliceBehaviour::OnCreate() {
    if (!rigid) {
        rigid = Object().GetComponent<platform::Rigidbody>();
    }
}

void SliceBehaviour::InitSlice(StackManager& manager) {
    if (!stackManager_) {
        stackManager_ = &manager;
    }
    std::vector<platform::MeshRenderer*> found;
    Object().GetComponentsInChildren<platform::MeshRenderer>(found);
    meshes.assign(found.begin(), found.end());
    materials_.clear();
    opaqueCopies_.clear();
    // Entry i of meshes, materials_ and opaqueCopies_ belongs to the same renderer, so each pass
    // adds exactly one entry to both material lists, even when opaqueMats is short or holds a
    // null. With three renderers and two opaque materials, the third copy comes from its own
    // material with transparency switched off.
    for (std::size_t i = 0; i < found.size(); ++i) {
        materials_.push_back(std::make_shared<Material>(found[i]->GetMaterial()));
        const bool hasOpaque = i < opaqueMats.size() && opaqueMats[i];
        opaqueCopies_.push_back(
            std::make_shared<Material>(hasOpaque ? *opaqueMats[i] : *materials_[i]));
        if (!hasOpaque) {
            opaqueCopies_.back()->transparent = false;
        }
    }
    // Comes after the loop, so the copies above are taken before the see-through alpha is written
    // into materials_.
    GoTransparentMat();
    isRot_ = true;
    isWaitCollide_ = true;
}

void SliceBehaviour::GoTransparentMat() {
    // `meshes` is open to the scene; renderers added after InitSlice have no looks of their own.
    const std::size_t count = std::min(meshes.size(), materials_.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!meshes[i]) {
            continue;
        }
        meshes[i]->SetSharedMaterial(materials_[i]);
        Color c = materials_[i]->GetColor(Material::kBaseColor);
        c.a = kSeeThroughAlpha;
        materials_[i]->SetColor(Material::kBaseColor, c);
    }
    if (look_ == Look::Opaque) {
        ++lookChanges_;
    }
    look_ = Look::SeeThrough;
}

void SliceBehaviour::GoOriginalMat() {
    const std::size_t count = std::min(meshes.size(), opaqueCopies_.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!meshes[i]) {
            continue;
        }
        meshes[i]->SetSharedMaterial(opaqueCopies_[i]);
        meshes[i]->ClearPropertyOverrides();
        Color c = opaqueCopies_[i]->GetColor(Material::kBaseColor);
        c.a = 1.0f;
        opaqueCopies_[i]->SetColor(Material::kBaseColor, c);
    }
    if (look_ == Look::SeeThrough) {
        ++lookChanges_;
    }
    look_ = Look::Opaque;
}

void SliceBehaviour::StopSlice(std::shared_ptr<const Material> flash) {
    whiteMat_ = std::move(flash);
    for (const platform::Ref<platform::MeshRenderer>& renderer : meshes) {
        if (renderer) {
            renderer->SetSharedMaterial(whiteMat_);
        }
    }
    look_ = Look::Flash;
    // look_ is Flash until then, so the return to the opaque look is not counted as a change.
    StartSequence().Wait(0.2f).Then([this] { GoOriginalMat(); });
}

void SliceBehaviour::EjectSlice() {
    if (linePreview) {
        linePreview->rendererEnabled = false;
    }
    isWaitCollide_ = false;
    isEjected_ = true;
}

void SliceBehaviour::StuckInCar() {
    if (rigid) {
        rigid->SetDetection(platform::CollisionDetection::Discrete);
    }
    // Besides lifting the upward limit, this flag lets OnContact react to obstacles and
    // OnTriggerEnter take pick-ups.
    noUpY_ = false;
}

void SliceBehaviour::OnTick() {
    if (isRot_) {
        platform::RaycastHit hit;
        const Vec3 origin = GetTransform().Position();
        if (GetEngine().GetPhysics().Raycast(origin, Vec3::Down(), kMaxLengthLine, hit)) {
            SetLineEnd(std::min(kMaxLengthLine, hit.distance));
            platform::SceneObject* below = hit.object.Get();
            if (below && below->GetComponent<SliceBehaviour>()) {
                if (!isRaycast) {
                    GoOriginalMat();
                    if (linePreview) {
                        linePreview->color = kLineOverStack;
                    }
                    isRaycast = true;
                }
                // Leaves the tick early: while the sweep is on and a slice is below, the velocity,
                // particle and settling steps further down do not run.
                return;
            }
        } else {
            SetLineEnd(kMaxLengthLine);
        }
        // A miss, or something other than a slice in the way: a drop now would fall off.
        if (isRaycast) {
            GoTransparentMat();
            if (linePreview) {
                linePreview->color = kLineOffStack;
            }
            isRaycast = false;
        }
    }
    // Until the slice rides the car, a bounce off the stack must not lift it; a rejected slice
    // is meant to fly up and away.
    if (rigid && !rigid->IsKinematic() && noUpY_ && !isEjected_ && rigid->Velocity().y > 0.0f) {
        rigid->SetVelocity(Vec3::Zero());
    }
    if (currentWaitForParticleGround_ > 0.0f) {
        currentWaitForParticleGround_ -= GetEngine().GetTime().DeltaTime();
    }
    if (isSettling_ && !isSettled_) {
        SettleIfResting();
    }
}

void SliceBehaviour::SettleWhereItRests() {
    isSettling_ = true;
    // Rest time already gathered is kept: a slice still for 0.15 s is past the shorter limit of
    // 0.1 s and settles on its next still tick.
    hasResult_ = true;
    if (rigid) {
        rigid->SetAngularDrag(kSettleAngularDrag);
    }
}

// Adds up the time the slice lies still, and one moving frame resets the sum to zero. At 0.016 s a
// frame, the limit of 0.3 s is passed on the 19th still frame (0.304 s), the limit of 0.1 s on the
// 7th (0.112 s).
void SliceBehaviour::SettleIfResting() {
    if (!rigid || rigid->IsKinematic()) {
        return;
    }
    const Vec3 velocity = rigid->Velocity();
    // The velocity changes only in frames in which a physics step ran.
    if (hasResult_ && !(velocity == lastVelocity_)) {
        // kGravity is negative, so fallPerStep is positive. A freely falling body loses about one
        // fallPerStep of vertical velocity in a step and a supported one almost none, so the
        // factor 0.8 separates them. In a frame without a step the velocity is unchanged and the
        // last verdict stands.
        const float fallPerStep = -platform::PhysicsWorld::kGravity * platform::Time::kFixedStep;
        freeFalling_ = lastVelocity_.y - velocity.y > 0.8f * fallPerStep;
        lastVelocity_ = velocity;
    }
    const bool still = velocity.Length() < kSettleSpeed &&
                       rigid->AngularVelocity().Length() < kSettleSpin && !freeFalling_;
    currentRestTime_ = still ? currentRestTime_ + GetEngine().GetTime().DeltaTime() : 0.0f;
    if (currentRestTime_ > (hasResult_ ? kSettleRestTimeAfterResult : kSettleRestTime)) {
        // Without its body the slice's collider stands still where the last step left it.
        rigid->SetEnabled(false);
        isSettled_ = true;
    }
}

void SliceBehaviour::SetLineEnd(float length) {
    if (linePreview) {
        linePreview->SetPosition(1, {0.0f, -length, 0.0f});
    }
}

// Slices that never went through InitSlice find the manager in the world on first need and keep
// it. The result can be null, so callers test it.
StackManager* SliceBehaviour::Manager() {
    if (!stackManager_) {
        stackManager_ = Object().GetWorld().FindInstance<StackManager>();
    }
    return stackManager_.Get();
}

// An obstacle is checked before landing and ends the handling, so hitting one neither freezes the
// slice nor makes it wobble. Before the slice rides the car, the same object counts as an ordinary
// contact.
void SliceBehaviour::OnContact(const platform::Contact& contact) {
    platform::SceneObject* other = contact.other.Get();
    if (!other) {
        return;
    }
    if (other->CompareTag("BadObject") && !noUpY_) {
        if (StackManager* manager = Manager()) {
            manager->EjectSlice(contact);
        }
        if (platform::Collider* shape = other->GetComponent<platform::Collider>()) {
            shape->SetEnabled(false);
        }
        return;
    }
    if (isWaitCollide_) {
        if (linePreview) {
            linePreview->rendererEnabled = false;
        }
        if (rigid) {
            rigid->SetKinematic(true);
            rigid->SetConstraints(platform::RigidbodyConstraints::OnlyVerticalMotion);
        }
        isWaitCollide_ = false;
        isLanded_ = true;
    }
    GoJelly(contact);
    GoParticleGround(contact);
}

void SliceBehaviour::GoJelly(const platform::Contact& contact) {
    if (currentCountJelly_ >= kMaxJelly) {
        return;
    }
    if (jellyfiers_.empty()) {
        std::vector<feedback::Jellyfier*> found;
        Object().GetComponentsInChildren<feedback::Jellyfier>(found);
        jellyfiers_.assign(found.begin(), found.end());
    }
    if (contact.pointCount > 0) {
        for (const platform::Ref<feedback::Jellyfier>& jelly : jellyfiers_) {
            if (jelly) {
                jelly->ApplyPressureToPoint(contact.points[0].point);
            }
        }
    }
    // Counts the contact even if it had no points or the slice has no Jellyfier, which also limits
    // the child search above to two tries.
    ++currentCountJelly_;
}

void SliceBehaviour::GoParticleGround(const platform::Contact& contact) {
    platform::SceneObject* other = contact.other.Get();
    if (!particleGround || !other || !other->CompareTag("FinalRoad") ||
        currentWaitForParticleGround_ > 0.0f || contact.pointCount == 0) {
        return;
    }
    platform::World& world = Object().GetWorld();
    platform::SceneObject& burst = world.Instantiate(particleGround);
    burst.GetTransform().SetPosition(contact.points[0].point);
    world.Destroy(burst, 5.0f);
    // The wait is per slice: after a burst at 0 s, a contact at 0.3 s shows nothing, and one after
    // 0.5 s spawns the next.
    currentWaitForParticleGround_ = kOffsetWaitForParticleGround;
}

void SliceBehaviour::OnTriggerEnter(platform::SceneObject& other) {
    if (other.CompareTag("MultiplierZone")) {
        const platform::ObjectHandle zone = other.Handle();
        // Entering A, then B, then A again leaves the count at 2 and B as the last zone, because a
        // known handle is not moved to the back. The reveal below still runs on each entry.
        if (std::find(multiplierZones_.begin(), multiplierZones_.end(), zone) ==
            multiplierZones_.end()) {
            ++countMultiplier;
            multiplierZones_.push_back(zone);
        }
        platform::Transform& t = other.GetTransform();
        if (t.ChildCount() > 0) {
            t.Child(0).Object().SetActive(true);
        }
        if (auto* renderer = other.GetComponent<platform::MeshRenderer>()) {
            renderer->MaterialInstance().SetColor(Material::kBaseColor, Color::Clear());
        }
        return;
    }
    if (other.CompareTag("ObjectTrigger")) {
        // The slice on a pick-up hovers inside its volume; only the burger on the car takes it.
        if (!noUpY_ && other.GetComponentInChildren<SliceBehaviour>()) {
            if (StackManager* manager = Manager()) {
                manager->TakeNewSlice(other);
            }
        }
        return;
    }
    if (other.CompareTag("KeyObject")) {
        if (StackManager* manager = Manager()) {
            manager->WinKey();
        }
        // Re-tagged at once: other slices entering it in the same physics step take nothing.
        other.SetTag("Untagged");
        Object().GetWorld().Destroy(other);
    }
}

platform::SceneObject* SliceBehaviour::GetMultiplierZone() const {
    return multiplierZones_.empty() ? nullptr : multiplierZones_.back().Get();
}

// The burst is parented to the zone's parent, not to the zone, so a zone without a parent, like
// one already destroyed, spawns nothing.
void SliceBehaviour::InstantiateParticleLastMultiplier(
    const platform::Template& particleMultiplier) {
    const platform::SceneObject* zone = GetMultiplierZone();
    platform::Transform* group = zone ? zone->GetTransform().Parent() : nullptr;
    if (!group) {
        return;
    }
    platform::SceneObject& burst =
        Object().GetWorld().Instantiate(particleMultiplier, &group->Object());
    burst.GetTransform().SetLocalPosition({0.0f, -3.0f, 0.0f});
}

}  // namespace stacking
