// Paints the web app's icon with the game's own sprite painter: the burger picture of the
// sprite atlas on a warm full-bleed square, the burger inside the middle 80 % that launchers
// may crop to a circle. Run at build time: app_icon OUT.png SIZE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/offscreen/PngFile.h"
#include "platform/render/SpritePainter.h"
#include "scenes/art/GamePictures.h"

namespace {

const platform::SpriteArt* FindArt(const char* name) {
    for (const platform::SpriteArt& art : scenes::GamePictures()) {
        if (std::strcmp(art.name, name) == 0) {
            return &art;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "usage: app_icon OUT.png SIZE (16 to 4096 pixels)\n");
        return 2;
    }
    const platform::SpriteArt* burger = FindArt("burger");
    if (!burger) {
        std::fprintf(stderr, "app_icon: the sprite atlas has no burger picture\n");
        return 1;
    }
    std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    const int stride = size * 4;
    platform::SpritePainter background(rgba.data(), stride, size);
    background.Fill([](platform::Vec2) { return -1.0f; }, platform::Color::Rgb(255, 183, 77));
    background.Fill(
        [](platform::Vec2 p) {
            return platform::sdf::Circle(p, {0.0f, -0.1f}, 0.78f);
        },
        platform::Color::Rgb(255, 214, 140));
    const int inner = size * 62 / 100;
    const int at = (size - inner) / 2;
    platform::SpritePainter picture(rgba.data() + static_cast<std::size_t>(at) * stride + at * 4,
                                    stride, inner);
    burger->paint(picture);
    std::string error;
    if (!platform::offscreen::WritePng(argv[1], size, size, rgba, error)) {
        std::fprintf(stderr, "app_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
