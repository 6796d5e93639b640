#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace feedback {

// A badge that floats up along its own up axis. On creation it shows one of its alternative
// pictures, chosen at random; the pictures are expected to start inactive.
class TextSmashBehaviour : public platform::Component {
public:
    // World units per second.
    float speed = 1.0f;
    // The alternative pictures (unlit quads); an empty list shows none.
    std::vector<platform::Ref<platform::MeshRenderer>> randomSprites;

protected:
    void OnCreate() override;
    void OnTick() override;
};

}  // namespace feedback
