#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Template.h"

namespace car {

// The car's contact memory. The first time a slice touches the car, a landing effect is
// spawned at the first contact point (once per scene life: the template is then forgotten);
// and the tag of the last tagged trigger volume the car entered is remembered. It runs on the
// physics reports alone; nothing calls into it.
class CarCollision : public platform::Component {
public:
    // The landing effect; empty spawns nothing. Cleared after its one use.
    platform::Template groundParticleTemplate;

    // The tag of the last trigger volume entered whose tag is not "Untagged"; empty before.
    const std::string& GetCurrentTagCollision() const { return currentTagCollision_; }

protected:
    void OnContact(const platform::Contact& contact) override;
    void OnTriggerEnter(platform::SceneObject& other) override;

private:
    std::string currentTagCollision_;
};

}  // namespace car
