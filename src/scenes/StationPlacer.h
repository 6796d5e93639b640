#pragma once

#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Ref.h"

namespace car {
class CarBehaviour;
}
namespace stacking {
class StackManager;
}

namespace scenes {

// A level script on a camera station that rides on the car: until the car takes the station
// over, it keeps the station's local height and tilt where the curves put them for the burger
// as it stands (the number of slices in the stack list). So the camera, when it glides into
// the station, finds it already framing the burger, however tall, instead of climbing to it
// at the car's few units a second. It lets go for good at the start of the ride (the ride
// station, which the car then moves) or at the boost line (the finish station, which the
// boost then carries), and changes nothing else of the station.
class StationPlacer : public platform::Component {
public:
    platform::Ref<stacking::StackManager> stackManager;
    platform::Ref<car::CarBehaviour> car;
    // By the number of slices: local height in world units, and tilt about the local x axis
    // in degrees.
    platform::Curve heightBySlices;
    platform::Curve tiltBySlices;
    // False: lets go when the ride starts; true: when the boost starts.
    bool untilBoost = false;

protected:
    void OnTick() override;
};

}  // namespace scenes
