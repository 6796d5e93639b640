/*
 * Finds a font by trying places in order and stopping at the first hit: one fixed folder, two
 * system trees, then the user's own. Filesystem errors are reported through error codes instead of
 * exceptions, so a folder that is missing simply yields no match.
 */
#include "app/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

std::string SearchUnder(const std::filesystem::path& folder, std::string_view fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return {};
    }
    // A failed step sets ec and ends this folder's walk.
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().filename() == fileName && it->is_regular_file(ec)) {
            return it->path().string();
        }
    }
    return {};
}

}  // namespace

std::string FindFontFile(std::string_view fileName) {
    // The usual place first, so a whole-tree walk is only the fallback.
    const std::filesystem::path direct =
        std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(direct, ec)) {
        return direct.string();
    }
    std::string found = SearchUnder("/usr/share/fonts", fileName);
    if (found.empty()) {
        found = SearchUnder("/usr/local/share/fonts", fileName);
    }
    if (found.empty()) {
        // An empty HOME would turn the path below into a relative one, searched under the current
        // directory.
        if (const char* home = std::getenv("HOME"); home && *home) {
            found = SearchUnder(std::filesystem::path(home) / ".local/share/fonts", fileName);
        }
    }
    return found;
}

}  // namespace app
