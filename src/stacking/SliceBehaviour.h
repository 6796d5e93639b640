#pragma once

#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/Vec3.h"

namespace platform {
class LineRenderer;
class MeshRenderer;
class Rigidbody;
class SceneObject;
struct Material;
}  // namespace platform

namespace feedback {
class Jellyfier;
}

namespace stacking {

class StackManager;

// One food slice of the burger: a sweeping slice, the bread top, a slice picked up on the road
// or the base under the stack. The slice's root carries this, its Rigidbody and its collider.
//
// While it sweeps (after InitSlice) it casts a ray straight down from its centre every frame:
// it looks opaque, and a drop now would be accepted, exactly while the first thing under it
// within 5 units is another slice; otherwise it is see-through. The look changes only when that
// answer changes. Dropped, it flashes white for 0.2 s, then looks opaque, and its first contact
// freezes it where it landed (kinematic, only vertical motion left). Contacts also make its
// wobbling children jiggle (its first two contacts only).
//
// Once it rides the car it also collects what it drives into on the road: a slice pick-up
// ("ObjectTrigger") joins the burger under the bread top, a key ("KeyObject", taken by any
// slice, riding or not) adds a key and is used up, and an obstacle ("BadObject") knocks a slice
// off the burger. Volumes tagged "MultiplierZone" are counted on the finish strip.
//
// Looks: each renderer found by InitSlice gets its own copy of the material it carried then
// (the see-through look, alpha 0.4) and its own copy of the matching entry of opaqueMats (the
// opaque look, alpha 1), made once, so switching never allocates and slices sharing a
// material asset never affect each other. Renderers beyond the end of opaqueMats show their
// see-through copy at full alpha in the opaque look.
class SliceBehaviour : public platform::Component {
public:
    // The colour of this slice's particle bursts.
    platform::Color mainColor{0.0f, 0.0f, 0.0f, 0.0f};
    // The slice's renderers; rewritten by InitSlice with every active one, in hierarchy order.
    std::vector<platform::Ref<platform::MeshRenderer>> meshes;
    // The opaque material of each renderer, in the order InitSlice finds them.
    std::vector<std::shared_ptr<const platform::Material>> opaqueMats;
    // The preview line of a sweeping slice; its point 1 is kept on the ray's end, in the
    // slice's own space, and its colour green over the stack, red elsewhere.
    platform::Ref<platform::LineRenderer> linePreview;
    // Ground-impact particles, given at the launch; shown on contacts with "FinalRoad", at most
    // once per 0.5 s.
    platform::Template particleGround;
    // The slice's body; when unset on creation, the Rigidbody on the same object.
    platform::Ref<platform::Rigidbody> rigid;
    // Within the centre zone this frame (set by the sweep).
    bool isNearCenter = false;
    // The preview ray currently meets a slice: a drop now is accepted.
    bool isRaycast = false;
    // How many distinct "MultiplierZone" volumes the slice has entered.
    int countMultiplier = 0;
    // Sweeps along x (true) or z (false), in currentDirection (a unit axis).
    bool isMoveAxisX = false;
    platform::Vec3 currentDirection;

    // Makes a newly created sweeping slice ready: it looks see-through, its ray runs and its
    // next contact will freeze it. `manager` is kept unless one was set before.
    void InitSlice(StackManager& manager);
    // The drop: white (`flash`) for 0.2 s, then the opaque look.
    void StopSlice(std::shared_ptr<const platform::Material> flash);
    // A rejected slice: its preview line hides, its landing will not freeze it, and the throw
    // that follows is not cancelled as a bounce would be.
    void EjectSlice();
    // The slice rides the car: discrete collision detection, and from now on upward motion is
    // allowed and obstacles act on it.
    void StuckInCar();
    // Ends the sweep state: the preview ray stops.
    void StopRotation() { isRot_ = false; }
    // Thrown at the finish: once it has lain still for a moment it leaves the simulation where
    // it lies, a still collider that others can still land on. A slice still flying, sliding or
    // rolling goes on until it rests.
    void SettleOnceResting() { isSettling_ = true; }
    // The launch's result is known: as SettleOnceResting, after a shorter rest, and its spin is
    // damped so that a pile stops rocking on the slices' rims.
    void SettleWhereItRests();
    // Out of the simulation, lying where it came to rest.
    bool IsSettled() const { return isSettled_; }
    // The "MultiplierZone" volume entered last (each counts once, at its first entry); null
    // before any, or once that volume is gone.
    platform::SceneObject* GetMultiplierZone() const;
    // Spawns `particleMultiplier` in the group of the zone entered last, 3 units below the
    // group's origin, where it stays; nothing before any zone.
    void InstantiateParticleLastMultiplier(const platform::Template& particleMultiplier);

    bool IsRot() const { return isRot_; }
    bool IsWaitCollide() const { return isWaitCollide_; }
    bool NoUpY() const { return noUpY_; }
    // Frozen where it landed on the stack by its first contact after the drop.
    bool IsLanded() const { return isLanded_; }
    // Showing its opaque look (after the ray met the stack, or after the drop's flash).
    bool IsOpaque() const { return look_ == Look::Opaque; }
    int CurrentCountJelly() const { return currentCountJelly_; }
    // How many times the look switched between see-through and opaque (flashes not counted).
    int LookChanges() const { return lookChanges_; }

protected:
    void OnCreate() override;
    void OnTick() override;
    void OnContact(const platform::Contact& contact) override;
    void OnTriggerEnter(platform::SceneObject& other) override;

private:
    enum class Look { Template, SeeThrough, Flash, Opaque };

    static constexpr float kMaxLengthLine = 5.0f;
    static constexpr float kOffsetWaitForParticleGround = 0.5f;
    static constexpr int kMaxJelly = 2;
    static constexpr float kSeeThroughAlpha = 0.4f;
    // Slower than this (units and radians per second), for longer than the rest time (seconds),
    // a settling slice counts as lying still: a pile creeping at a unit a second, its spin
    // damped, looks at rest and stops without a visible jolt (under 2 cm a frame). A body in
    // free fall stays this slow for 0.2 s at the top of its flight, under the rest time, so
    // nothing settles in the air.
    static constexpr float kSettleSpeed = 1.0f;
    static constexpr float kSettleSpin = 2.0f;
    static constexpr float kSettleRestTime = 0.3f;
    // Once the result is known the pile is only looked at, behind the win panel: a slice
    // settles after a shorter rest, unless its vertical speed fell with gravity over the last
    // physics step (a free fall, as at the top of a flight, which a short rest would not rule
    // out). Before the result the rest is the full one, so where slices end up does not change.
    static constexpr float kSettleRestTimeAfterResult = 0.1f;
    // Angular drag of a settling slice (per second): a pile of thin discs otherwise rocks on
    // their rims for seconds after the result, every slice in it kept awake.
    static constexpr float kSettleAngularDrag = 4.0f;

    void CastPreviewRay();
    void SettleIfResting();
    void SetLineEnd(float length);
    void GoTransparentMat();
    void GoOriginalMat();
    void GoJelly(const platform::Contact& contact);
    void GoParticleGround(const platform::Contact& contact);
    StackManager* Manager();

    bool isRot_ = false;
    bool isWaitCollide_ = false;
    bool noUpY_ = true;
    bool isEjected_ = false;
    bool isLanded_ = false;
    bool isSettling_ = false;
    bool isSettled_ = false;
    float currentRestTime_ = 0.0f;
    bool hasResult_ = false;
    // The velocity as of the last physics step seen, and whether that step was a free fall.
    platform::Vec3 lastVelocity_;
    bool freeFalling_ = false;
    float currentWaitForParticleGround_ = 0.0f;
    platform::Ref<StackManager> stackManager_;
    std::vector<platform::Ref<feedback::Jellyfier>> jellyfiers_;
    int currentCountJelly_ = 0;
    std::vector<platform::ObjectHandle> multiplierZones_;
    std::shared_ptr<const platform::Material> whiteMat_;
    // The see-through set and the opaque set, one entry per entry of `meshes`.
    std::vector<std::shared_ptr<platform::Material>> materials_;
    std::vector<std::shared_ptr<platform::Material>> opaqueCopies_;
    Look look_ = Look::Template;
    int lookChanges_ = 0;
};

}  // namespace stacking
