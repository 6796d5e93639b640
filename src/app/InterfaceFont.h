#pragma once

#include <string>

#include "platform/StorageMedium.h"
#include "platform/gl/FontAtlas.h"

namespace app {

// The interface's font for the hosts that run on a desktop system (the window and the
// simulator's pictures): the two DejaVu faces that FindFontFile finds, baked into `font`. The
// bake is saved at `cachePath` and read back on later starts while the font files stay the
// same, so only the first start on a machine pays for it (about a quarter of a second); an
// empty path bakes every time. False, with what a person can do in `problem`, when the faces
// are missing or unreadable. A cache that cannot be read or written costs only the bake.
bool LoadInterfaceFont(const std::string& cachePath, platform::gl::FontAtlas& font,
                       std::string& problem);
// The same with the bake kept in the current generation of `cache` (the browser keeps it in
// the page's local storage, so only the first visit pays for it).
bool LoadInterfaceFont(platform::StorageMedium& cache, platform::gl::FontAtlas& font,
                       std::string& problem);

// "$XDG_CACHE_HOME/burger-rush/font-atlas.bin", by default under "~/.cache"; empty where there is
// no home folder.
std::string DefaultFontCachePath();

}  // namespace app
