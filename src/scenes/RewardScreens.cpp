/*
 * Builds two hidden full-screen panels, a chest room and a seven-day calendar, and ties their
 * buttons to the components that run them. BuildRewardScreens creates the room first, because the
 * calendar keeps a pointer to it. ConnectRewardScreens then exchanges references with the game and
 * level managers, and AttachDailyRewardButton makes a button from outside open the calendar. Both
 * use the built pointers without a null check, so they must follow the build. Clicks reach their
 * targets through platform::Ref handles, tested before each call.
 */
#include "scenes/RewardScreens.h"

#include <cstddef>
#include <string>
#include <utility>

#include "feedback/GrowingAnim.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Color.h"
#include "platform/NumberText.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/Vec2.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "rewards/ChestBehaviour.h"
#include "rewards/ChestManager.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/DayRewardBehaviour.h"
#include "scenes/UiPieces.h"

namespace scenes {

namespace {

using platform::Color;
using platform::Vec2;

// Every position below is the centre of an element in canvas units from the top-left corner
// of its parent: the 1080 x 1920 reference area of a panel, or a card inside it.
constexpr Vec2 kTopLeft{0.0f, 0.0f};
constexpr Vec2 kReference{1080.0f, 1920.0f};

// The room is a place of its own: the screen it opened over hardly shows through.
constexpr Color kRoomShade = Color::Rgb(30, 24, 58, 0.95f);
constexpr Color kChestCard = Color::Rgb(120, 78, 200);
constexpr Color kKeyZone = Color::Rgb(40, 34, 70);
constexpr Color kClose = Color::Rgb(232, 76, 76);
constexpr Color kLaterDay = Color::Rgb(236, 222, 198);

constexpr int kDayCells = 7;
constexpr Vec2 kChestSize{280.0f, 280.0f};
// Centre to centre, so chests 280 wide stand 40 units apart.
constexpr float kChestSpacing = 320.0f;
constexpr Vec2 kDayCellSize{260.0f, 300.0f};
constexpr Vec2 kTextButtonSize{520.0f, 170.0f};

// A full-screen panel root, its shading backdrop keeping touches from what lies under it, and
// the reference-sized area its content is laid out in, centred on whatever canvas the phone
// gives.
struct Panel {
    // The panel's manager goes on root, and switching root off hides the content with it.
    platform::SceneObject* root;
    platform::SceneObject* content;
};

// The backdrop itself serves as the root. The content hangs from its centre at a fixed size, so on
// a canvas 2400 units high it starts (2400 - 1920) / 2 = 240 units down, and positions inside it
// need no change.
Panel MakePanel(platform::World& world, platform::SceneObject& canvas, const std::string& name,
                Color shade) {
    platform::Image& backdrop = AddBackdrop(world, name, canvas, "rect", shade);
    backdrop.blocksTouches = true;
    platform::SceneObject& root = backdrop.Object();
    platform::SceneObject& content =
        AddUiElement(world, name + "Content", root, {0.5f, 0.5f}, {0.0f, 0.0f}, kReference);
    return {&root, &content};
}

// Returns the button with no action bound; the caller binds one once the target exists. `centre`
// counts from the parent's top-left corner.
platform::Button& TextButton(platform::World& world, platform::SceneObject& parent,
                             const std::string& name, Vec2 centre, std::string text) {
    platform::Button& button = AddButton(world, name, parent, kTopLeft, centre, kTextButtonSize,
                                         "pill", ui_colors::kGreen);
    AddLabel(world, name + "Label", button.Object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {480.0f, 120.0f},
             std::move(text), 76.0f)
        .bold = true;
    return button;
}

// Builds one chest as two overlapping pictures of the same size: the closed button, and the opened
// view that starts hidden. `index` gives both the object names and the slot in room.chests, so it
// must be unique and within that array.
void BuildChest(platform::World& world, platform::SceneObject& parent, rewards::ChestManager& room,
                int index, Vec2 centre) {
    const std::string name = "Chest" + platform::IntToText(index);
    platform::Button& click =
        AddButton(world, name, parent, kTopLeft, centre, kChestSize, "rounded", kChestCard);
    platform::SceneObject& button = click.Object();
    AddImage(world, name + "Closed", button, {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f}, "chest",
             Color::White());
    auto& chest = button.AddComponent<rewards::ChestBehaviour>();

    // A sibling drawn over the button, not a child: a spent button is drawn greyed, and the
    // prize inside should stay bright.
    platform::Image& opened = AddImage(world, name + "Opened", parent, kTopLeft, centre, kChestSize,
                                       "rounded", ui_colors::kGold);
    // Measured from the top of the 280-unit square, the open chest spans y 85 to 265. The prize,
    // added after it, spans 35 to 155 and so overlaps its upper part.
    AddImage(world, name + "OpenedChest", opened.Object(), {0.5f, 0.0f}, {0.0f, 175.0f},
             {230.0f, 180.0f}, "chest_open", Color::White());
    // These three arrays run in step with chest.rewards: slot 0 is the small prize, slot 1 the
    // large one. Each needs an entry for every slot the loop visits.
    const char* const kKinds[] = {"Small", "Large"};
    const char* const kSprites[] = {"coin", "coins"};
    const int32_t kCoins[] = {rewards::ChestManager::kSmallRewardCoins,
                              rewards::ChestManager::kLargeRewardCoins};
    for (std::size_t kind = 0; kind < chest.rewards.size(); ++kind) {
        const std::string prizeName = name + "Reward" + kKinds[kind];
        platform::Image& prize =
            AddImage(world, prizeName, opened.Object(), {0.5f, 0.0f}, {0.0f, 95.0f},
                     {120.0f, 120.0f}, kSprites[kind], Color::White());
        // Across the front of the open chest, under the coins rising out of it.
        AddLabel(world, prizeName + "Amount", prize.Object(), {0.5f, 1.0f}, {0.0f, 88.0f},
                 {240.0f, 70.0f}, "+" + platform::IntToText(kCoins[kind]), 60.0f)
            .bold = true;
        // Both prizes share one spot and start hidden. Showing one takes two steps, since its
        // parent, the opened view, is switched off as well.
        prize.Object().SetActive(false);
        chest.rewards[kind] = &prize;
    }
    // The lid creaks open and the prize rings out when the open chest first shows.
    opened.Object().AddComponent<platform::SoundEmitter>().sound = "chest";
    opened.Object().SetActive(false);

    chest.chest = &room;
    chest.backgroundReward = &opened;
    chest.buttonChest = &click;
    // The handler holds a checked handle instead of a raw pointer, so a click arriving after the
    // chest is gone does nothing.
    const platform::Ref<rewards::ChestBehaviour> self(&chest);
    click.Bind("UnlockChest", [self] {
        if (self) {
            self->UnlockChest();
        }
    });
    room.chests[static_cast<std::size_t>(index)] = &chest;
}

// Builds the room with its manager on the panel root. `nextLevel` is an output: the button is made
// here, but its action needs the game manager, which only ConnectRewardScreens receives.
rewards::ChestManager& BuildChestRoom(platform::World& world, platform::SceneObject& canvas,
                                      platform::Button*& nextLevel) {
    const Panel panel = MakePanel(world, canvas, "ChestRoom", kRoomShade);
    auto& room = panel.root->AddComponent<rewards::ChestManager>();
    room.noneKey = "ring";

    // The top 300 units stay clear for the head-up counters the coins fly to.
    AddLabel(world, "ChestTitle", *panel.content, kTopLeft, {540.0f, 390.0f}, {1000.0f, 120.0f},
             "Open the chests", 88.0f)
        .bold = true;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Columns fall at x 220, 540 and 860, rows at y 700, 1020 and 1340. The grid thus ends
            // at y 1480, above the key display that begins at 1565. Chests are numbered row by
            // row: row 1, col 2 is chest 5.
            const Vec2 centre{540.0f + kChestSpacing * static_cast<float>(col - 1),
                              700.0f + kChestSpacing * static_cast<float>(row)};
            BuildChest(world, *panel.content, room, row * 3 + col, centre);
        }
    }

    platform::Image& zone = AddImage(world, "ChestKeyZone", *panel.content, kTopLeft,
                                     {540.0f, 1660.0f}, {620.0f, 190.0f}, "pill", kKeyZone);
    room.keyZone = &zone;
    // Keys are placed from the zone's own corner: x 130, 310 and 490 for the first three, centred
    // on the middle of its 620 units.
    for (int k = 0; k < rewards::ChestManager::kKeyPictures; ++k) {
        room.keys[static_cast<std::size_t>(k)] =
            &AddImage(world, "ChestKey" + platform::IntToText(k), zone.Object(), kTopLeft,
                      {130.0f + 180.0f * static_cast<float>(k), 95.0f}, {140.0f, 140.0f}, "key",
                      Color::White());
    }

    // In the key display's place: it shows once the keys are gone.
    nextLevel = &TextButton(world, *panel.content, "ChestNextLevel", {540.0f, 1660.0f}, "NEXT");
    room.buttoNextLevel = nextLevel;
    // Switched off separately from the panel, so that activating the root does not bring this
    // button up along with the keys it overlaps.
    nextLevel->Object().SetActive(false);

    // Done last, once the whole tree is built and wired. The children keep their own active state
    // for when the root is switched on.
    panel.root->SetActive(false);
    return room;
}

// Builds one day's cell and appends it to the calendar. From the cell's top edge, the day label
// spans y 15 to 75, the picture 80 to 220 and the count 225 to 285.
void BuildDayCell(platform::World& world, platform::SceneObject& card,
                  rewards::DailyRewardManager& calendar, int index, Vec2 centre) {
    const std::string name = "DayCell" + platform::IntToText(index);
    platform::Image& background = AddImage(world, name, card, kTopLeft, centre, kDayCellSize,
                                           "rounded", index == 0 ? ui_colors::kGold : kLaterDay);
    platform::SceneObject& cell = background.Object();
    auto& day = cell.AddComponent<rewards::DayRewardBehaviour>();
    day.dayText = &AddLabel(world, name + "Day", cell, {0.5f, 0.0f}, {0.0f, 45.0f}, {240.0f, 60.0f},
                            "", 46.0f, ui_colors::kInk);
    // The three pictures lie exactly on top of one another, so only one should show at a time.
    const Vec2 pictureAt{0.0f, 150.0f};
    const Vec2 pictureSize{140.0f, 140.0f};
    day.coin = &AddImage(world, name + "Coin", cell, {0.5f, 0.0f}, pictureAt, pictureSize, "coin",
                         Color::White());
    day.coinV2 = &AddImage(world, name + "CoinV2", cell, {0.5f, 0.0f}, pictureAt, pictureSize,
                           "coins", Color::White());
    day.chest = &AddImage(world, name + "Chest", cell, {0.5f, 0.0f}, pictureAt, pictureSize,
                          "chest", Color::White());
    day.countText = &AddLabel(world, name + "Count", cell, {0.5f, 0.0f}, {0.0f, 255.0f},
                              {240.0f, 60.0f}, "", 50.0f, ui_colors::kInk);
    day.countText->bold = true;
    // Authored as the first days of a streak: what shows if the stored dates cannot be read.
    day.InitSprites(index + 1);
    // Appending makes a cell's place in dayRewards equal its index only because BuildCalendar
    // creates the cells in ascending order.
    calendar.dayRewards.push_back(&day);
}

// Builds the calendar around an existing chest room, whose address it stores, so the room has to
// outlive it.
rewards::DailyRewardManager& BuildCalendar(platform::World& world, platform::SceneObject& canvas,
                                           rewards::ChestManager& room) {
    const Panel panel = MakePanel(world, canvas, "DailyCalendar", ui_colors::kShade);
    auto& calendar = panel.root->AddComponent<rewards::DailyRewardManager>();
    calendar.chestManager = &room;

    // Inside the card: x from 0 to 960, y from 0 (canvas y 260) to 1400.
    platform::SceneObject& card =
        AddImage(world, "DailyCard", *panel.content, kTopLeft, {540.0f, 960.0f}, {960.0f, 1400.0f},
                 "panel", ui_colors::kCream)
            .Object();
    AddLabel(world, "DailyTitle", card, kTopLeft, {480.0f, 120.0f}, {700.0f, 110.0f},
             "Daily Reward", 84.0f, ui_colors::kInk)
        .bold = true;
    for (int i = 0; i < kDayCells; ++i) {
        // Days 1 to 3, 4 to 6, then the seventh alone in the middle.
        const int row = i / 3;
        // For i = 4, row 1 and col 1 give the centre (480, 670). For i = 6, i % 3 would be 0, the
        // left column, so the last row is forced to col 1 and lands at (480, 990).
        const int col = row < 2 ? i % 3 : 1;
        const Vec2 centre{190.0f + 290.0f * static_cast<float>(col),
                          350.0f + 320.0f * static_cast<float>(row)};
        BuildDayCell(world, card, calendar, i, centre);
    }

    // Its top edge lies at y 1185, 45 units below the seventh cell, which ends at 1140.
    platform::Button& open = TextButton(world, card, "DailyOpenButton", {480.0f, 1270.0f}, "CLAIM");
    // Nothing waits until the calendar has read the stored dates and found a reward.
    open.interactable = false;
    calendar.openButton = &open;

    platform::Button& close = AddButton(world, "DailyCloseButton", card, kTopLeft, {890.0f, 70.0f},
                                        {130.0f, 130.0f}, "circle", kClose);
    AddImage(world, "DailyCloseIcon", close.Object(), {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f},
             "close", Color::White());

    // One handle, copied into both handlers below.
    const platform::Ref<rewards::DailyRewardManager> self(&calendar);
    open.Bind("OpenDayReward", [self] {
        if (self) {
            self->OpenDayReward();
        }
    });
    close.Bind("CloseDailyReward", [self] {
        if (self) {
            self->CloseDailyReward();
        }
    });

    panel.root->SetActive(false);
    return calendar;
}

}  // namespace

// The order of the two builds matters twice: the calendar needs the finished room, and as the
// later sibling it draws over the room.
RewardScreens BuildRewardScreens(platform::World& world, platform::SceneObject& canvas) {
    RewardScreens screens;
    platform::Button* nextLevel = nullptr;
    screens.chestManager = &BuildChestRoom(world, canvas, nextLevel);
    screens.chestNextLevel = nextLevel;
    screens.dailyRewardManager = &BuildCalendar(world, canvas, *screens.chestManager);
    return screens;
}

// The links run both ways: the panels learn of the managers, the game manager learns of the room
// and the level manager of the calendar. Both managers must therefore exist before this call.
void ConnectRewardScreens(const RewardScreens& screens, flow::GameManager& gameManager,
                          flow::LevelManager& levelManager) {
    screens.chestManager->gameManager = &gameManager;
    screens.chestManager->levelManager = &levelManager;
    screens.dailyRewardManager->gameManager = &gameManager;
    screens.dailyRewardManager->levelManager = &levelManager;
    gameManager.chestManager = screens.chestManager;
    levelManager.dailyReward = screens.dailyRewardManager;
    const platform::Ref<flow::GameManager> game(&gameManager);
    screens.chestNextLevel->Bind("LoadNextLevel", [game] {
        if (game) {
            game->LoadNextLevel();
        }
    });
}

// The calendar holds a single title button. A second call with another button would replace the
// stored one, while the first would still open the calendar when pressed.
void AttachDailyRewardButton(const RewardScreens& screens, platform::Button& button) {
    rewards::DailyRewardManager& calendar = *screens.dailyRewardManager;
    const platform::Ref<rewards::DailyRewardManager> target(&calendar);
    button.Bind("OpenDailyReward", [target] {
        if (target) {
            target->OpenDailyReward();
        }
    });
    // An animation already on the button keeps its own settings; the values below apply only to
    // one added here.
    auto* pulse = button.Object().GetComponent<feedback::GrowingAnim>();
    if (!pulse) {
        pulse = &button.Object().AddComponent<feedback::GrowingAnim>();
        // A gentle breathing of the whole button, about once a second.
        pulse->MoveVector = {1.0f, 1.0f, 0.0f};
        pulse->MoveRange = 0.06f;
        pulse->MoveSpeed = 6.0f;
    }
    // Applies to a reused animation too, so the button starts still in either case.
    pulse->SetEnabled(false);
    calendar.buttonTitleScreen = &button;
}

}  // namespace scenes
