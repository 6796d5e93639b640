#pragma once

#include <vector>

#include "platform/Template.h"

namespace scenes {

// Every slice of the burger stands kSliceThickness tall in the physics: the stack then grows
// by the same step whatever kinds the player gets, which is what lets the sweep heights keep
// pace with it over a hundred slices (see StackingArea.cpp). Round slices are cylinders of
// kSliceRadius, square ones boxes of 2 x kSliceRadius a side.
inline constexpr float kSliceThickness = 0.3f;
inline constexpr float kSliceRadius = 1.2f;
// The bottom bun under the stack: its collider's height and radius, its base on y = 0.
inline constexpr float kBaseThickness = 0.6f;
inline constexpr float kBaseRadius = 1.35f;
// The bread top's collider height; its origin is the collider's centre.
inline constexpr float kBreadTopHeight = 0.9f;

// The food of the burger. Each sweeping slice's root carries a SliceBehaviour (main colour,
// one opaque material per renderer), a kinematic Rigidbody with continuous detection, held to
// vertical motion (freed at the launch), weighing 0.6 to 1.5 kg by kind and reporting contacts
// with static colliders while kinematic (the landed slices ride so), and a collider; its
// looks are children with a mesh renderer (a see-through-capable material) and a Jellyfier each, on
// meshes of a few hundred vertices. Meshes and materials are built once and shared by every copy.
// Template names are the slice kinds ("Tomato", "Steak", ...).
struct SliceTemplates {
    // The ordinary slices, at least five kinds.
    std::vector<platform::Template> pool;
    platform::Template steak;
    platform::Template salad;
    platform::Template cheese;
    // Closes the burger; it keeps its template's opaque look and falls onto the stack.
    platform::Template breadTop;
    // The bottom bun, placed by the scene under the sweep (not a template of the sweep).
    platform::Template bottomBun;
};

SliceTemplates MakeSliceTemplates();

}  // namespace scenes
