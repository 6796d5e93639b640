/*
 * Turns slot and footprint sizes into the coloured layers of each food. Every function builds its
 * meshes for the sizes passed in, wraps each in a shared pointer and pairs it with a colour and a
 * smoothness. The look's main colour, used for crumbs, repeats the colour of one of its layers, so
 * a recoloured layer carries its crumbs along. Nothing is cached between calls.
 */
#include "scenes/FoodLooks.h"

#include "scenes/ScenePieces.h"
#include "scenes/meshes/FoodMeshes.h"

namespace scenes {

using platform::Color;

namespace {

// Square slices reach this much short of their footprint's edge, so that neighbours' corners
// do not cut into each other in the stack.
constexpr float kSquareInset = 0.05f;

// The crust of both buns: one colour, so the two halves read as one bread.
const Color kCrust = Color::Rgb(214, 138, 58);
const Color kCrumb = Color::Rgb(216, 162, 96);

}  // namespace

FoodLook TomatoLook(float thickness) {
    const Color red = Color::Rgb(222, 38, 30);
    return {red,
            {{"Flesh", Share(TomatoFlesh(thickness)), red, 0.55f},
             {"Walls", Share(TomatoWalls(thickness)), Color::Rgb(255, 112, 88), 0.5f},
             {"Pockets", Share(TomatoPockets(thickness)), Color::Rgb(196, 24, 28), 0.85f},
             {"Seeds", Share(TomatoSeeds(thickness)), Color::Rgb(255, 228, 150), 0.4f}}};
}

// The crumbs take the pale of the inner rings, not the purple of the skin, although the skin is
// the first layer.
FoodLook OnionLook(float thickness) {
    const Color pale = Color::Rgb(246, 238, 246);
    return {pale,
            {{"Skin", Share(OnionSkinRing(thickness)), Color::Rgb(196, 128, 196), 0.6f},
             {"Rings", Share(OnionInnerRings(thickness)), pale, 0.6f}}};
}

FoodLook PickleLook(float thickness) {
    const Color rind = Color::Rgb(58, 112, 34);
    return {rind,
            {{"Rinds", Share(PickleRinds(thickness)), rind, 0.5f},
             {"Flesh", Share(PickleFlesh(thickness)), Color::Rgb(150, 190, 66), 0.6f},
             {"Cores", Share(PickleCores(thickness)), Color::Rgb(214, 226, 140), 0.6f}}};
}

FoodLook BaconLook(float radius, float thickness) {
    // The inset comes off both ends: a radius of 1.0 gives a strip 1.9 long. The radius must stay
    // above kSquareInset, or the length drops to zero or below.
    const float length = 2.0f * (radius - kSquareInset);
    const Color lean = Color::Rgb(176, 58, 44);
    return {lean,
            {{"Lean", Share(BaconLean(length, thickness)), lean, 0.4f},
             {"Fat", Share(BaconFat(length, thickness)), Color::Rgb(248, 206, 176), 0.45f}}};
}

FoodLook EggLook(float thickness) {
    const Color white = Color::Rgb(252, 250, 242);
    return {white,
            {{"White", Share(EggWhite(thickness)), white, 0.55f},
             {"Yolk", Share(EggYolk(thickness)), Color::Rgb(255, 178, 18), 0.85f}}};
}

// As with the onion, the main colour is that of the flesh, the second layer, so the crumbs are
// light green rather than the dark green of the skin.
FoodLook AvocadoLook(float thickness) {
    const Color green = Color::Rgb(140, 188, 56);
    return {green,
            {{"Skin", Share(AvocadoSkin(thickness)), Color::Rgb(50, 88, 32), 0.45f},
             {"Flesh", Share(AvocadoFlesh(thickness)), green, 0.5f},
             {"Heart", Share(AvocadoHeart(thickness)), Color::Rgb(222, 230, 128), 0.5f},
             {"Stone", Share(AvocadoStone(thickness)), Color::Rgb(128, 78, 42), 0.7f}}};
}

FoodLook SteakLook(float thickness) {
    const Color beef = Color::Rgb(104, 54, 30);
    return {beef,
            {{"Patty", Share(Patty(thickness)), beef, 0.25f},
             {"Seared", Share(PattyGrillMarks(thickness)), Color::Rgb(58, 28, 16), 0.2f}}};
}

// The leaves' first arguments are fixed, while the next two scale with the slot: at a thickness of
// 0.5 the offsets are -0.06 and 0.06, which keeps the heart above the outer leaf in a slot of any
// positive height.
FoodLook SaladLook(float thickness) {
    const Color leaf = Color::Rgb(82, 186, 52);
    // Two leaves, the paler heart leaf on top and turned against the outer one.
    return {leaf,
            {{"Leaf", Share(LettuceLeaf(1.32f, thickness * 0.27f, -thickness * 0.12f, 0.0f)), leaf,
              0.45f},
             {"Heart", Share(LettuceLeaf(1.05f, thickness * 0.23f, thickness * 0.12f, 1.7f)),
              Color::Rgb(128, 208, 62), 0.45f}}};
}

// Takes the same inset as the bacon, so both square foods end at the same distance from the
// footprint's edge.
FoodLook CheeseLook(float radius, float thickness) {
    const Color cheese = Color::Rgb(250, 166, 22);
    return {
        cheese,
        {{"Sheet", Share(CheeseSheet(2.0f * (radius - kSquareInset), thickness)), cheese, 0.55f}}};
}

FoodLook BreadTopLook(float radius, float height) {
    return {kCrust,
            {{"Crown", Share(BunCrown(radius, height)), kCrust, 0.35f},
             {"Sesame", Share(SesameSeeds(radius, height)), Color::Rgb(252, 242, 214), 0.3f}}};
}

// Shares kCrust with the top bun for both crust and crumbs; the paler cut face has its own colour
// and is nearly matt at 0.1.
FoodLook BottomBunLook(float radius, float height) {
    return {kCrust,
            {{"Heel", Share(BunHeelCrust(radius, height)), kCrust, 0.35f},
             {"Crumb", Share(BunHeelCrumb(radius, height)), kCrumb, 0.1f}}};
}

}  // namespace scenes
