#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace flow {

// Tells the player, on screen, when the progress store let them down: while the last save
// failed (the game goes on and keeps trying at the next change), and for the first seconds of
// a launch that found the saved progress damaged and restored the save before it, or could not
// read it at all and started over. stderr says the same, with the details, for a person who
// can act on them.
class ProgressNotice : public platform::Component {
public:
    // Shown while there is something to tell; its labels hold the two lines.
    platform::Ref<platform::Image> panel;
    platform::Ref<platform::TextLabel> textTitle;
    platform::Ref<platform::TextLabel> textAdvice;
    // Seconds from the launch during which a restored or lost save is told.
    float timeShowLoad = 6.0f;

    enum class Kind { None, SaveFailed, Restored, Reset };
    Kind Showing() const { return showing_; }

protected:
    // Hides the panel until there is something to tell.
    void OnCreate() override;
    // Compares the store's state with what is shown; texts change only when the notice does.
    void OnTick() override;

private:
    void Show(Kind kind);

    Kind showing_ = Kind::None;
};

}  // namespace flow
