#pragma once

#include "platform/Component.h"

namespace flow {

// The marker of a launch that has passed the title screen: created on the first title screen,
// kept across scene loads, destroyed by the return to the title. A game scene that finds one
// on creation starts play at once. It must be built as a root object: only roots are kept.
class SaveDDOL : public platform::Component {
protected:
    void OnCreate() override;
};

}  // namespace flow
