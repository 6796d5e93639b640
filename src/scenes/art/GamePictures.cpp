/*
 * Paints the game's icons from code: the painters describe shapes as signed distances, negative
 * inside, and fill them with colours on a SpritePainter. Coordinates run roughly from -1 to 1
 * around the centre with y up, unlike the canvas, where y goes down. Fills stack in call order, so
 * a dark, slightly grown shape goes first and the bright one over it, which leaves an outline. The
 * table at the end pairs the painters with their sprite names, and GamePictures hands that table
 * out.
 */
#include "scenes/art/GamePictures.h"

#include "platform/render/SpritePainter.h"

namespace scenes {

namespace {

using platform::Color;
using platform::SpriteArt;
using platform::SpritePainter;
using platform::Vec2;

using platform::sdf::Box;
using platform::sdf::Capsule;
using platform::sdf::Circle;
using platform::sdf::Ellipse;
using platform::sdf::Polygon;
using platform::sdf::Ring;
using platform::sdf::Subtract;
using platform::sdf::Turn;
using platform::sdf::Union;

// The pictures' own palette. kGold and kInk here differ in value from the colours of the same name
// in ui_colors, so changing one set leaves the other as it was.
constexpr Color kGold = Color::Rgb(255, 200, 40);
constexpr Color kGoldDark = Color::Rgb(205, 135, 15);
constexpr Color kGoldLight = Color::Rgb(255, 232, 120);
constexpr Color kWhite = Color::White();
constexpr Color kInk = Color::Rgb(45, 40, 55);
constexpr Color kWood = Color::Rgb(160, 95, 45);
constexpr Color kWoodDark = Color::Rgb(105, 58, 28);
constexpr Color kWoodLight = Color::Rgb(190, 120, 60);
constexpr Color kRed = Color::Rgb(235, 70, 70);

void PaintArrowRight(SpritePainter& p) {
    p.Fill(
        [](Vec2 q) {
            // Only the head is grown by 0.04. The shaft runs on to x 0.35, past the head's back
            // edge at 0.15, so the two join without a gap.
            return Union(Capsule(q, {-0.7f, 0.0f}, {0.35f, 0.0f}, 0.14f),
                         Polygon(q, {{0.15f, 0.55f}, {0.8f, 0.0f}, {0.15f, -0.55f}}) - 0.04f);
        },
        kWhite);
}

void PaintBolt(SpritePainter& p) {
    auto bolt = [](Vec2 q) {
        return Polygon(q, {{0.15f, 0.92f},
                           {-0.55f, -0.08f},
                           {-0.02f, -0.08f},
                           {-0.2f, -0.92f},
                           {0.55f, 0.15f},
                           {0.02f, 0.15f}});
    };
    // Taking 0.06 off a distance moves the edge out by 0.06, so this fill shows as a dark rim once
    // the gold bolt covers its middle. The lambda holds bolt by reference and must not outlive
    // this function.
    p.Fill([&](Vec2 q) { return bolt(q) - 0.06f; }, kGoldDark);
    p.Fill(bolt, kGold);
}

void PaintBurger(SpritePainter& p) {
    // Bun top, lettuce, patty, bun bottom, stacked as a player knows them.
    p.Fill(
        [](Vec2 q) {
            // The box reaches up to y 0.1, the ellipse's centre line, so cutting it away leaves a
            // dome with a flat underside.
            return Subtract(Ellipse(q, {0.0f, 0.1f}, {0.85f, 0.62f}),
                            Box(q, {0, -0.5f}, {1, 0.6f}));
        },
        Color::Rgb(235, 160, 65));
    // Spans y -0.02 to 0.14 and so covers the bun's flat edge at 0.1; it has to be painted after
    // the bun.
    p.Fill(
        [](Vec2 q) {
            return Box(q, {0.0f, 0.06f}, {0.88f, 0.08f}, 0.06f);
        },
        Color::Rgb(110, 200, 70));
    p.Fill(
        [](Vec2 q) {
            return Box(q, {0.0f, -0.16f}, {0.84f, 0.13f}, 0.12f);
        },
        Color::Rgb(120, 65, 35));
    p.Fill(
        [](Vec2 q) {
            return Box(q, {0.0f, -0.45f}, {0.82f, 0.15f}, 0.14f);
        },
        Color::Rgb(225, 150, 60));
    // Seeds.
    for (Vec2 seed : {Vec2{-0.4f, 0.35f}, Vec2{0.0f, 0.52f}, Vec2{0.38f, 0.33f},
                      Vec2{-0.12f, 0.25f}, Vec2{0.2f, 0.5f}}) {
        p.Fill(
            [seed](Vec2 q) {
                return Ellipse(q, seed, {0.06f, 0.035f});
            },
            Color::Rgb(255, 240, 200));
    }
}

void PaintCalendar(SpritePainter& p) {
    p.Fill([](Vec2 q) { return Box(q, {0, -0.08f}, {0.82f, 0.78f}, 0.14f); }, kWhite);
    p.Fill(
        [](Vec2 q) {
            // Intersecting with the page's own shape gives the red band the page's rounded top
            // corners. The band box reaches y 0.75, but the page stops it at 0.70.
            return platform::sdf::Intersect(Box(q, {0, -0.08f}, {0.82f, 0.78f}, 0.14f),
                                            Box(q, {0, 0.55f}, {1.0f, 0.2f}));
        },
        kRed);
    for (float x : {-0.4f, 0.4f}) {
        p.Fill([x](Vec2 q) { return Capsule(q, {x, 0.6f}, {x, 0.9f}, 0.07f); }, kInk);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Columns fall at x -0.48, -0.16, 0.16 and 0.48, rows at y 0.12, -0.16 and -0.44. The
            // top row ends at 0.20, below the red band that starts at 0.35.
            const Vec2 c{-0.48f + 0.32f * static_cast<float>(col),
                         0.12f - 0.28f * static_cast<float>(row)};
            p.Fill(
                [c](Vec2 q) {
                    return Box(q, c, {0.09f, 0.08f}, 0.03f);
                },
                Color::Rgb(150, 150, 165));
        }
    }
}

void PaintCheck(SpritePainter& p) {
    p.Fill(
        [](Vec2 q) {
            // Both strokes share the point (-0.18, -0.45) and the same radius, so the corner of
            // the tick comes out round.
            return Union(Capsule(q, {-0.6f, 0.02f}, {-0.18f, -0.45f}, 0.15f),
                         Capsule(q, {-0.18f, -0.45f}, {0.65f, 0.55f}, 0.15f));
        },
        kWhite);
}

// The chest's lower box, y -0.85 to 0.15. The closed and open chests both use it through
// PaintChestBody, so a change here moves both, and the lid's cut at 0.15 has to follow.
float ChestBody(Vec2 q) {
    return Box(q, {0, -0.35f}, {0.85f, 0.5f}, 0.08f);
}

void PaintChestBody(SpritePainter& p) {
    p.Fill([](Vec2 q) { return ChestBody(q) - 0.05f; }, kWoodDark);
    p.Fill(ChestBody, kWood);
    for (float x : {-0.55f, 0.55f}) {
        p.Fill(
            [x](Vec2 q) {
                // The strap box is taller than the chest; the intersection trims it to the body so
                // no gold sticks out over the outline.
                return platform::sdf::Intersect(ChestBody(q), Box(q, {x, -0.35f}, {0.08f, 0.6f}));
            },
            kGold);
    }
}

void PaintChest(SpritePainter& p) {
    PaintChestBody(p);
    auto lid = [](Vec2 q) {
        // The cutting box ends at y 0.15, just where the body's top edge is, so the half ellipse
        // left over sits on the body.
        return Subtract(Ellipse(q, {0, 0.15f}, {0.85f, 0.55f}), Box(q, {0, -0.5f}, {1, 0.65f}));
    };
    p.Fill([&](Vec2 q) { return lid(q) - 0.05f; }, kWoodDark);
    p.Fill(lid, kWoodLight);
    for (float x : {-0.55f, 0.55f}) {
        p.Fill(
            [&, x](Vec2 q) {
                return platform::sdf::Intersect(lid(q), Box(q, {x, 0.4f}, {0.08f, 0.5f}));
            },
            kGold);
    }
    // Covers y 0.08 to 0.16, which hides the joint at 0.15 and the lid's dark rim that reaches
    // down to 0.10. The lock comes later so that it lies over this band.
    p.Fill([](Vec2 q) { return Box(q, {0, 0.12f}, {0.86f, 0.04f}); }, kWoodDark);
    // The lock and its keyhole.
    p.Fill([](Vec2 q) { return Box(q, {0, 0.05f}, {0.17f, 0.2f}, 0.05f); }, kGoldLight);
    p.Fill(
        [](Vec2 q) {
            return Union(Circle(q, {0, 0.1f}, 0.05f), Box(q, {0, 0.0f}, {0.025f, 0.08f}));
        },
        kInk);
}

void PaintChestOpen(SpritePainter& p) {
    // The lid thrown back, and the light of the coins inside.
    p.Fill([](Vec2 q) { return Box(q, {0, 0.55f}, {0.8f, 0.25f}, 0.1f) - 0.05f; }, kWoodDark);
    p.Fill([](Vec2 q) { return Box(q, {0, 0.55f}, {0.8f, 0.25f}, 0.1f); }, kWoodLight);
    p.Fill([](Vec2 q) { return Ellipse(q, {0, 0.12f}, {0.8f, 0.2f}); }, kGoldLight);
    // The body goes last to cover the lower part of the light. The ellipse spans y -0.08 to 0.32
    // and the body's rim reaches 0.20, so only the top of the glow shows, under the lid.
    PaintChestBody(p);
}

void PaintClose(SpritePainter& p) {
    p.Fill(
        [](Vec2 q) {
            return Union(Capsule(q, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.15f),
                         Capsule(q, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.15f));
        },
        kWhite);
}

// Paints a whole coin centred at c. Every measure is a share of r, so the coin keeps its look at
// any size: for r 0.92 the gold face has radius 0.77 and the rest is dark rim. The highlight goes
// last, up and to the left, and is partly see-through.
void PaintCoinAt(SpritePainter& p, Vec2 c, float r) {
    p.Fill([=](Vec2 q) { return Circle(q, c, r); }, kGoldDark);
    p.Fill([=](Vec2 q) { return Circle(q, c, r * 0.84f); }, kGold);
    p.Fill([=](Vec2 q) { return Ring(q, c, r * 0.62f, r * 0.06f); }, kGoldDark);
    p.Fill([=](Vec2 q) { return Box(q, c, {r * 0.1f, r * 0.34f}, r * 0.08f); }, kGoldDark);
    p.Fill(
        [=](Vec2 q) {
            return Ellipse(q, c + Vec2{-r * 0.42f, r * 0.42f}, {r * 0.18f, r * 0.1f});
        },
        Color{1, 1, 1, 0.6f});
}

void PaintCoin(SpritePainter& p) {
    PaintCoinAt(p, {0, 0}, 0.92f);
}

void PaintCoins(SpritePainter& p) {
    // A pile: edges of coins under one seen from above.
    for (int i = 0; i < 3; ++i) {
        // The edges stand at y -0.62, -0.46 and -0.30. Each is 0.2 high but only 0.16 above the
        // last, so it overlaps the one below and the pile has no gaps.
        const float y = -0.62f + 0.16f * static_cast<float>(i);
        p.Fill([y](Vec2 q) { return Box(q, {-0.2f, y}, {0.62f, 0.1f}, 0.08f); }, kGoldDark);
        // Raised by 0.02 and thinner than the dark edge, so more dark shows below the gold than
        // above it, 0.06 against 0.02.
        p.Fill([y](Vec2 q) { return Box(q, {-0.2f, y + 0.02f}, {0.58f, 0.06f}, 0.05f); }, kGold);
    }
    PaintCoinAt(p, {0.3f, 0.25f}, 0.6f);
}

void PaintGift(SpritePainter& p) {
    p.Fill([](Vec2 q) { return Box(q, {0, -0.3f}, {0.72f, 0.55f}, 0.06f); }, kRed);
    p.Fill(
        [](Vec2 q) {
            return Box(q, {0, 0.3f}, {0.85f, 0.16f}, 0.06f);
        },
        Color::Rgb(250, 95, 95));
    // The ribbon runs from the box's bottom at y -0.85 to 0.65, past the lid's top at 0.46, and
    // ends between the two loops of the bow.
    p.Fill([](Vec2 q) { return Box(q, {0, -0.1f}, {0.12f, 0.75f}); }, kGold);
    p.Fill(
        [](Vec2 q) {
            return Union(Ring(q, {-0.25f, 0.62f}, 0.2f, 0.06f),
                         Ring(q, {0.25f, 0.62f}, 0.2f, 0.06f));
        },
        kGold);
}

void PaintGlow(SpritePainter& p) {
    p.Glow(kWhite);
}

// Joins finger, palm, knuckles and thumb into one distance. PaintHand grows that joined shape for
// its ink rim, so the rim follows the outside only and no lines cross the hand where the parts
// overlap.
float HandShape(Vec2 q) {
    const float finger = Capsule(q, {-0.1f, 0.05f}, {-0.1f, 0.78f}, 0.15f);
    const float palm = Box(q, {0.08f, -0.3f}, {0.4f, 0.38f}, 0.22f);
    const float knuckles = Union(Capsule(q, {0.2f, 0.02f}, {0.2f, 0.12f}, 0.14f),
                                 Capsule(q, {0.45f, -0.05f}, {0.45f, 0.05f}, 0.13f));
    const float thumb = Capsule(q, {-0.3f, -0.3f}, {-0.6f, 0.0f}, 0.13f);
    return Union(Union(finger, palm), Union(knuckles, thumb));
}

void PaintHand(SpritePainter& p) {
    p.Fill([](Vec2 q) { return HandShape(q) - 0.07f; }, kInk);
    p.Fill(HandShape, kWhite);
}

void PaintHome(SpritePainter& p) {
    p.Fill(
        [](Vec2 q) {
            const float roof = Polygon(q, {{-0.85f, 0.05f}, {0.0f, 0.8f}, {0.85f, 0.05f}}) - 0.05f;
            const float walls = Box(q, {0, -0.35f}, {0.55f, 0.45f}, 0.05f);
            // The door is cut out, not painted, so whatever lies behind the icon shows through it.
            // Its box and the walls both end at y -0.80, which leaves the doorway open at the
            // bottom.
            return Subtract(Union(roof, walls), Box(q, {0, -0.5f}, {0.15f, 0.3f}, 0.05f));
        },
        kWhite);
}

void PaintKey(SpritePainter& p) {
    auto key = [](Vec2 q) {
        // The point is turned, not the key: the parts below are laid out along a level x axis in
        // k, and the finished key comes out slanted.
        const Vec2 k = Turn(q, {0, 0}, 45.0f);
        const float bow =
            Subtract(Circle(k, {-0.5f, 0.0f}, 0.36f), Circle(k, {-0.5f, 0.0f}, 0.15f));
        // Starts at x -0.25, inside the bow, whose right edge is at -0.14, but short of the hole,
        // which ends at -0.35.
        const float shaft = Box(k, {0.3f, 0.0f}, {0.55f, 0.09f}, 0.03f);
        const float teeth = Union(Box(k, {0.58f, -0.2f}, {0.07f, 0.15f}, 0.02f),
                                  Box(k, {0.78f, -0.17f}, {0.07f, 0.12f}, 0.02f));
        return Union(bow, Union(shaft, teeth));
    };
    p.Fill([&](Vec2 q) { return key(q) - 0.06f; }, kGoldDark);
    p.Fill(key, kGold);
}

void PaintLock(SpritePainter& p) {
    p.Fill(
        [](Vec2 q) {
            return Subtract(Ring(q, {0, 0.2f}, 0.4f, 0.1f), Box(q, {0, -0.3f}, {1, 0.5f}));
        },
        Color::Rgb(200, 200, 210));
    p.Fill([](Vec2 q) { return Box(q, {0, -0.35f}, {0.62f, 0.5f}, 0.12f); }, kGold);
    p.Fill(
        [](Vec2 q) {
            return Union(Circle(q, {0, -0.25f}, 0.12f), Box(q, {0, -0.45f}, {0.05f, 0.15f}));
        },
        kGoldDark);
}

void PaintPlay(SpritePainter& p) {
    p.Fill(
        [](Vec2 q) {
            return Polygon(q, {{-0.45f, 0.7f}, {0.75f, 0.0f}, {-0.45f, -0.7f}}) - 0.08f;
        },
        kWhite);
}

void PaintRestart(SpritePainter& p) {
    p.Fill(
        [](Vec2 q) {
            // Three quarters of a ring, open at the top right, with a head on its end.
            const float arc = Subtract(Ring(q, {0, 0}, 0.58f, 0.13f),
                                       Polygon(q, {{0, 0}, {0.2f, 1.2f}, {1.2f, 0.2f}}));
            // The base spans y 0.22 to 0.95, with its middle close to the ring's radius of 0.58,
            // so the head sits centred on the end of the arc and points clockwise.
            const float head = Polygon(q, {{0.05f, 0.95f}, {0.5f, 0.58f}, {0.05f, 0.22f}});
            return Union(arc, head);
        },
        kWhite);
}

void PaintRing(SpritePainter& p) {
    p.Fill([](Vec2 q) { return Ring(q, {0, 0}, 0.85f, 0.1f); }, kWhite);
}

void PaintTapZone(SpritePainter& p) {
    // Where to tap: a soft halo, a ring and a dot.
    p.Glow(Color{1, 1, 1, 0.5f});
    p.Fill([](Vec2 q) { return Ring(q, {0, 0}, 0.62f, 0.06f); }, kWhite);
    p.Fill([](Vec2 q) { return Circle(q, {0, 0}, 0.22f); }, kWhite);
}

// The box runs to x -0.35 and overlaps the cone, which starts at -0.45 with the same half height
// of 0.26. Both sound pictures use this shape, so the speaker stays put when they are swapped.
float SpeakerShape(Vec2 q) {
    return Union(Box(q, {-0.55f, 0}, {0.2f, 0.26f}, 0.05f),
                 Polygon(q, {{-0.45f, 0.26f}, {0.05f, 0.7f}, {0.05f, -0.7f}, {-0.45f, -0.26f}}));
}

void PaintSpeaker(SpritePainter& p) {
    p.Fill(SpeakerShape, kWhite);
    for (float r : {0.42f, 0.72f}) {
        p.Fill(
            [r](Vec2 q) {
                // The triangle opens from the rings' shared centre and keeps only the part within
                // about 38 degrees of the x axis. Its far side at x 1.5 lies beyond the larger
                // ring, so both waves are cut by the slanted sides alone.
                return platform::sdf::Intersect(
                    Ring(q, {-0.05f, 0}, r, 0.07f),
                    Polygon(q, {{-0.05f, 0}, {1.5f, 1.2f}, {1.5f, -1.2f}}));
            },
            kWhite);
    }
}

void PaintSpeakerOff(SpritePainter& p) {
    p.Fill(SpeakerShape, kWhite);
    p.Fill(
        [](Vec2 q) {
            // The cross stands right of the cone, which ends at x 0.05, in the place where
            // PaintSpeaker has its waves.
            return Union(Capsule(q, {0.3f, 0.25f}, {0.8f, -0.25f}, 0.08f),
                         Capsule(q, {0.3f, -0.25f}, {0.8f, 0.25f}, 0.08f));
        },
        kWhite);
}

// Outer tips and inner corners alternate, starting from the top tip and going clockwise. Left and
// right mirror each other, so a moved point needs its partner moved too.
float StarShape(Vec2 q) {
    return Polygon(q, {{0.0f, 0.95f},
                       {0.22f, 0.31f},
                       {0.9f, 0.29f},
                       {0.36f, -0.12f},
                       {0.56f, -0.77f},
                       {0.0f, -0.38f},
                       {-0.56f, -0.77f},
                       {-0.36f, -0.12f},
                       {-0.9f, 0.29f},
                       {-0.22f, 0.31f}});
}

void PaintStar(SpritePainter& p) {
    p.Fill([](Vec2 q) { return StarShape(q) - 0.04f; }, kGoldDark);
    p.Fill(StarShape, kGold);
}

// The screen is a hole, not a fill. It sits 0.02 above the middle, which makes the frame thicker
// at the bottom, 0.20, than at the top, 0.16.
float PhoneShape(Vec2 q) {
    return Subtract(Box(q, {0, 0}, {0.36f, 0.66f}, 0.12f),
                    Box(q, {0, 0.02f}, {0.24f, 0.48f}, 0.04f));
}

void PaintVibrationMarks(SpritePainter& p) {
    for (float side : {-1.0f, 1.0f}) {
        p.Fill(
            [side](Vec2 q) {
                // Multiplying x by side mirrors one pair of bars to both sides. The nearer bar at
                // 0.55 clears the phone's edge at 0.36, and the outer bar is shorter.
                return Union(Capsule(q, {side * 0.55f, -0.3f}, {side * 0.55f, 0.3f}, 0.06f),
                             Capsule(q, {side * 0.78f, -0.18f}, {side * 0.78f, 0.18f}, 0.06f));
            },
            kWhite);
    }
}

void PaintVibration(SpritePainter& p) {
    p.Fill(PhoneShape, kWhite);
    PaintVibrationMarks(p);
}

void PaintVibrationOff(SpritePainter& p) {
    p.Fill(PhoneShape, kWhite);
    p.Fill(
        [](Vec2 q) {
            // A dark stroke 0.18 in radius goes under the white one of 0.08, leaving a band of
            // 0.10 on either side. Without it the white slash would merge with the white phone.
            return Capsule(q, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.12f) - 0.06f;
        },
        kInk);
    p.Fill([](Vec2 q) { return Capsule(q, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.08f); }, kWhite);
}

// Sorted by name, as the header promises, so a new picture goes in at its alphabetical place. The
// names are the ones other code puts in an Image's sprite, so renaming one means changing its
// users as well.
constexpr SpriteArt kArts[] = {
    {"arrow_right", PaintArrowRight},
    {"bolt", PaintBolt},
    {"burger", PaintBurger},
    {"calendar", PaintCalendar},
    {"check", PaintCheck},
    {"chest", PaintChest},
    {"chest_open", PaintChestOpen},
    {"close", PaintClose},
    {"coin", PaintCoin},
    {"coins", PaintCoins},
    {"gift", PaintGift},
    {"glow", PaintGlow},
    {"hand", PaintHand},
    {"home", PaintHome},
    {"key", PaintKey},
    {"lock", PaintLock},
    {"play", PaintPlay},
    {"restart", PaintRestart},
    {"ring", PaintRing},
    {"speaker", PaintSpeaker},
    {"speaker_off", PaintSpeakerOff},
    {"star", PaintStar},
    {"tap_zone", PaintTapZone},
    {"vibration", PaintVibration},
    {"vibration_off", PaintVibrationOff},
};

}  // namespace

// The span looks into a constant table that lasts as long as the program, so it can be kept
// without copying.
std::span<const SpriteArt> GamePictures() {
    return kArts;
}

}  // namespace scenes
