/*
 * Builds a two-line message bar near the bottom edge and hands its panel and both labels to a
 * ProgressNotice component, which sits on the parent object rather than on the panel.
 */
#include "scenes/ProgressNoticeBar.h"

#include "flow/ProgressNotice.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/UiPieces.h"

namespace scenes {

namespace {

using namespace ui_colors;

// Across the foot of the screen, below the title screen's upgrade buttons.
constexpr platform::Vec2 kBarOffset{0.0f, -110.0f};
// With its centre 110 above the bottom edge and a height of 150, the bar spans 35 to 185 units
// above that edge.
constexpr platform::Vec2 kBarSize{1000.0f, 150.0f};

}  // namespace

void BuildProgressNoticeBar(platform::World& world, platform::SceneObject& canvas) {
    platform::SceneObject& root = world.CreateObject("ProgressNotice", &canvas);
    auto& notice = root.AddComponent<flow::ProgressNotice>();
    platform::Image& panel = AddImage(world, "ProgressNoticePanel", root, {0.5f, 1.0f}, kBarOffset,
                                      kBarSize, "rounded", kShade);
    notice.panel = &panel;
    // Measured from the panel's centre, the title spans y -60 to 0 and the advice 10 to 60, within
    // the half height of 75.
    notice.textTitle = &AddLabel(world, "ProgressNoticeTitle", panel.Object(), {0.5f, 0.5f},
                                 {0.0f, -30.0f}, {960.0f, 60.0f}, "", 48.0f, kGold);
    notice.textTitle->bold = true;
    notice.textAdvice = &AddLabel(world, "ProgressNoticeAdvice", panel.Object(), {0.5f, 0.5f},
                                  {0.0f, 35.0f}, {960.0f, 50.0f}, "", 38.0f, kCream);
}

}  // namespace scenes
