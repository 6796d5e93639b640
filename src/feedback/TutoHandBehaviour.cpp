/*
 * Each tick spins the zone picture, then moves the hand one step towards the current waypoint and
 * picks the next once it is close enough. Both rects are measured as centres in canvas units, and
 * the hand is moved by adding the difference to its offset. The waypoint index is kept between
 * ticks, which is what lets a hidden hint resume.
 */
#include "feedback/TutoHandBehaviour.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiRect.h"

namespace feedback {

using platform::Vec2;

void TutoHandBehaviour::OnCreate() {
    if (GetEngine().GetStore().ReadInt("TutoHand") == 0 && !alwaysDisplayed) {
        DisableHand();
    }
}

void TutoHandBehaviour::DisableHand() {
    Object().SetActive(false);
}

void TutoHandBehaviour::OnTick() {
    MoveHand();
}

void TutoHandBehaviour::MoveHand() {
    if (zone) {
        const float step = speedRot * GetEngine().GetTime().DeltaTime();
        zone->GetTransform().Rotate({0.0f, 0.0f, step}, platform::Space::Self);
    }
    WaypointsHand();
}

void TutoHandBehaviour::WaypointsHand() {
    if (waypoints.empty() || !tutoHand) {
        return;
    }
    // The list is public and may have shrunk since the last tick, so an index outside it starts
    // over at the first waypoint.
    if (idWaypoint_ < 0 || static_cast<std::size_t>(idWaypoint_) >= waypoints.size()) {
        idWaypoint_ = 0;
    }
    platform::UiRect* hand = tutoHand->Object().GetComponent<platform::UiRect>();
    platform::SceneObject* waypoint = waypoints[static_cast<std::size_t>(idWaypoint_)].Get();
    platform::UiRect* target = waypoint ? waypoint->GetComponent<platform::UiRect>() : nullptr;
    Vec2 from;
    Vec2 to;
    if (!hand || !target || !CanvasCentre(*hand, from) || !CanvasCentre(*target, to)) {
        return;
    }
    const float step = speedMove * GetEngine().GetTime().DeltaTime();
    const platform::Vec3 moved =
        platform::MoveTowards({from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}, step);
    // Only the change in centre is added, because the offset need not equal the centre's canvas
    // position.
    hand->offset = hand->offset + Vec2{moved.x - from.x, moved.y - from.y};
    const float dx = moved.x - to.x;
    const float dy = moved.y - to.y;
    if (std::sqrt(dx * dx + dy * dy) < kArrivalDistance) {
        // With three waypoints the index runs 0, 1, 2, 0; a single waypoint stays at 0.
        idWaypoint_ = idWaypoint_ + 1 >= static_cast<int>(waypoints.size()) ? 0 : idWaypoint_ + 1;
    }
}

bool TutoHandBehaviour::CanvasCentre(const platform::UiRect& rect, Vec2& centre) const {
    const platform::Canvas* canvas = platform::UiHitTester::CanvasOf(rect.Object());
    if (!canvas) {
        return false;
    }
    const platform::TouchScreen& screen = GetEngine().GetTouch();
    const Vec2 pixels{static_cast<float>(screen.ScreenWidth()),
                      static_cast<float>(screen.ScreenHeight())};
    centre = rect.CanvasBox(canvas->SizeFor(pixels)).Centre();
    return true;
}

}  // namespace feedback
