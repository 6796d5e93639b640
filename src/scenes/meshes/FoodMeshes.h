#pragma once

#include "platform/render/Mesh.h"

namespace scenes {

// The shapes of the burger's food. Every part is built around its slice's origin, the centre of
// the slice's collider, rather than placed by an offset: the wobble pushes each vertex by its
// distance to the pressure point in mesh units, so parts sharing one origin move as one and a
// topping stays on the surface it lies on. `thickness` is the height of the slot a slice
// fills in the stack (0.3); each part keeps inside it, give or take a drooping corner or a
// frill. Every mesh has a few hundred vertices, enough for a press to dent it softly.

// The bottom bun: a flat golden heel with rounded edges, `height` tall, and the pale crumb of
// its cut face on top.
platform::Mesh BunHeelCrust(float radius, float height);
platform::Mesh BunHeelCrumb(float radius, float height);

// The bread top: a golden dome `height` tall whose widest point bulges just past `radius`, and
// the sesame seeds scattered over its crown.
platform::Mesh BunCrown(float radius, float height);
platform::Mesh SesameSeeds(float radius, float height);

// A thick, slightly irregular and lumpy beef patty, and the seared bars the grill left on it.
platform::Mesh Patty(float thickness);
platform::Mesh PattyGrillMarks(float thickness);

// A thin square slice of `side`, lying on top of its slot, whose corners droop over the edge of
// the food below.
platform::Mesh CheeseSheet(float side, float thickness);

// A thin leaf with a frilly, rippling rim; `phase` turns the ripples so two leaves differ.
platform::Mesh LettuceLeaf(float radius, float height, float y, float phase);

// A tomato slice: the red flesh, the lighter ring of its walls, the jelly pockets between them
// and the seeds inside the pockets.
platform::Mesh TomatoFlesh(float thickness);
platform::Mesh TomatoWalls(float thickness);
platform::Mesh TomatoPockets(float thickness);
platform::Mesh TomatoSeeds(float thickness);

// Onion rings: the purple-skinned outer ring, and the pale rings inside it.
platform::Mesh OnionSkinRing(float thickness);
platform::Mesh OnionInnerRings(float thickness);

// A handful of pickle chips, each a dark rind around light flesh and a pale seed core.
platform::Mesh PickleRinds(float thickness);
platform::Mesh PickleFlesh(float thickness);
platform::Mesh PickleCores(float thickness);

// Two wavy rashers of `length`: the lean meat, and the fat streaks running along it.
platform::Mesh BaconLean(float length, float thickness);
platform::Mesh BaconFat(float length, float thickness);

// A fried egg: the uneven white and the glossy yolk, a little off centre.
platform::Mesh EggWhite(float thickness);
platform::Mesh EggYolk(float thickness);

// A pear-shaped avocado half: dark skin, a band of green flesh, the pale heart and the stone.
platform::Mesh AvocadoSkin(float thickness);
platform::Mesh AvocadoFlesh(float thickness);
platform::Mesh AvocadoHeart(float thickness);
platform::Mesh AvocadoStone(float thickness);

}  // namespace scenes
