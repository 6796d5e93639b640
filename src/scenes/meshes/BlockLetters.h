#pragma once

#include <string_view>

#include "platform/render/Mesh.h"

namespace scenes {

// Words and figures written in the 3D world (the praise badges, the zones' worth), as blocky
// capitals: each letter a grid of 5 x 7 square pixels of side `pixel`, one pixel apart, every run
// of lit pixels in a row a box `depth` thick. The text is centred on the origin in the x-y plane,
// reading along +x with its face towards -z. Letters A to Z, digits, the point and spaces; anything
// else is left blank.
platform::Mesh BuildBlockText(std::string_view text, float pixel, float depth);

}  // namespace scenes
