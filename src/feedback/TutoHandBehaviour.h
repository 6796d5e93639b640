#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace platform {
class Image;
class UiRect;
}  // namespace platform

namespace feedback {

// An on-screen gesture hint: a hand image that runs in a loop through its waypoints while a
// zone image spins in place. The phase that owns the hint shows it by activating the hint's
// object and hides it with DisableHand; shown again, it resumes where it stopped, heading for
// the same waypoint.
//
// The hand and the waypoints are UI elements on one canvas: positions and speeds are in canvas
// units (the 1080 x 1920 reference canvas), measured between the centres of their UiRects; the
// hand moves by its UiRect offset. A waypoint that is gone or has no UiRect, or a hand without
// one, leaves the hand where it is.
class TutoHandBehaviour : public platform::Component {
public:
    platform::Ref<platform::Image> tutoHand;
    platform::Ref<platform::Image> zone;
    // Visited in order, then again from the first.
    std::vector<platform::ObjectHandle> waypoints;
    // Show the hint even when the stored "TutoHand" flag is 0.
    bool alwaysDisplayed = true;
    // Hand speed, canvas units per second.
    float speedMove = 2.0f;
    // Spin of the zone image about its own forward axis, degrees per second.
    float speedRot = 50.0f;

    // Deactivates the hint's own object: hand, zone and motion go together.
    void DisableHand();

    int IdWaypoint() const { return idWaypoint_; }

protected:
    // The display check: with "TutoHand" 0 and alwaysDisplayed false the hint hides at once.
    void OnCreate() override;
    void OnTick() override;

private:
    // Arrival at a waypoint, canvas units (strictly closer).
    static constexpr float kArrivalDistance = 0.01f;

    void MoveHand();
    void WaypointsHand();
    // The centre of an element's rect in canvas units; false when it has no rect or canvas.
    bool CanvasCentre(const platform::UiRect& rect, platform::Vec2& centre) const;

    int idWaypoint_ = 0;
};

}  // namespace feedback
