#pragma once

#include <string>
#include <string_view>

namespace app {

// The path of an installed font file with this exact name ("DejaVuSans.ttf"), searched for
// under the system and user font folders (the Debian package fonts-dejavu-core puts it under
// /usr/share/fonts/truetype/dejavu/). Empty when there is none.
std::string FindFontFile(std::string_view fileName);

}  // namespace app
