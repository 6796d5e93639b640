#include "app/InterfaceFont.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "app/FontLocator.h"
#include "platform/Digest.h"
#include "platform/DurableFile.h"

namespace app {

namespace {

// Far above any face we ship or look for, and below anything that would hurt to read.
constexpr std::size_t kMaxFontBytes = std::size_t{32} << 20;
constexpr std::size_t kMaxCacheBytes = std::size_t{16} << 20;

std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

bool ReadFace(const char* fileName, std::string& bytes, std::string& problem) {
    const std::string path = FindFontFile(fileName);
    if (path.empty()) {
        problem = std::string("no ") + fileName + " under the font folders";
        return false;
    }
    platform::StoredBytes read = platform::ReadSmallFile(path, kMaxFontBytes);
    if (read.outcome != platform::ReadOutcome::Read) {
        problem = read.problem.empty() ? "cannot read " + path : read.problem;
        return false;
    }
    bytes = std::move(read.bytes);
    return true;
}

// The faces baked into `font`, or read back from `cached` when it holds their bake; `keep`
// (when there is one) is handed the bake to hold for next time.
bool LoadThroughCache(const platform::StoredBytes& cached,
                      const std::function<void(std::string_view)>& keep,
                      platform::gl::FontAtlas& font, std::string& problem) {
    std::string regular;
    std::string bold;
    if (!ReadFace("DejaVuSans.ttf", regular, problem) ||
        !ReadFace("DejaVuSans-Bold.ttf", bold, problem)) {
        problem += "; install fonts-dejavu-core";
        return false;
    }
    const uint64_t key = platform::Digest64(Bytes(bold), platform::Digest64(Bytes(regular)));
    if (cached.outcome == platform::ReadOutcome::Read && font.Load(Bytes(cached.bytes), key)) {
        return true;
    }
    if (!font.Bake(Bytes(regular), Bytes(bold), problem)) {
        return false;
    }
    if (!keep) {
        return true;
    }
    const std::vector<uint8_t> saved = font.Save(key);
    keep({reinterpret_cast<const char*>(saved.data()), saved.size()});
    return true;
}

}  // namespace

bool LoadInterfaceFont(const std::string& cachePath, platform::gl::FontAtlas& font,
                       std::string& problem) {
    if (cachePath.empty()) {
        return LoadThroughCache({}, {}, font, problem);
    }
    return LoadThroughCache(
        platform::ReadSmallFile(cachePath, kMaxCacheBytes),
        [&cachePath](std::string_view saved) {
            // A failed write only means baking again next time.
            if (platform::CreateFolders(platform::FolderOf(cachePath), S_IRWXU).empty()) {
                (void)platform::ReplaceFileAtomically(cachePath, saved);
            }
        },
        font, problem);
}

bool LoadInterfaceFont(platform::StorageMedium& cache, platform::gl::FontAtlas& font,
                       std::string& problem) {
    return LoadThroughCache(
        cache.Read(platform::StorageMedium::Generation::Current, kMaxCacheBytes),
        [&cache](std::string_view saved) { (void)cache.Replace(saved); }, font, problem);
}

std::string DefaultFontCachePath() {
    // Relative values are to be ignored, by the convention that defines the variable.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/') {
        return std::string(cacheHome) + "/burger-rush/font-atlas.bin";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return std::string(home) + "/.cache/burger-rush/font-atlas.bin";
    }
    return {};
}

}  // namespace app
