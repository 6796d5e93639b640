#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/render/Mesh.h"

namespace scenes {

// One visible part of a slice: a mesh built around the slice's origin (see FoodMeshes.h),
// drawn in one colour.
struct FoodLayer {
    std::string name;
    std::shared_ptr<const platform::Mesh> mesh;
    platform::Color color;
    // 0 matte (bread, meat) to 1 glossy (yolk, tomato jelly).
    float smoothness = 0.3f;
};

// How a kind of food looks: its layers, drawn in this order, and the colour its crumbs fly in
// when it lands.
struct FoodLook {
    platform::Color mainColor;
    std::vector<FoodLayer> layers;
};

// `thickness` is the height of the slot a slice fills in the stack; `radius` the half width of
// its footprint; the buns take their colliders' sizes. Each call builds its meshes anew: build
// a look once and share it between the copies of a template.
FoodLook TomatoLook(float thickness);
FoodLook OnionLook(float thickness);
FoodLook PickleLook(float thickness);
FoodLook BaconLook(float radius, float thickness);
FoodLook EggLook(float thickness);
FoodLook AvocadoLook(float thickness);
FoodLook SteakLook(float thickness);
FoodLook SaladLook(float thickness);
FoodLook CheeseLook(float radius, float thickness);
FoodLook BreadTopLook(float radius, float height);
FoodLook BottomBunLook(float radius, float height);

}  // namespace scenes
