#include "platform/FileMedium.h"

#include <sys/stat.h>

#include <utility>

#include "platform/DurableFile.h"

namespace platform {
namespace {

// The preferences are the player's own business.
constexpr mode_t kFolderMode = 0700;

}  // namespace

FileMedium::FileMedium(std::string path) : path_(std::move(path)), previousPath_(path_ + ".prev") {
    RemoveStaleTemporaries(path_);
}

StoredBytes FileMedium::Read(Generation generation, std::size_t maxBytes) {
    return ReadSmallFile(PathOf(generation), maxBytes);
}

std::string FileMedium::Replace(std::string_view bytes) {
    if (!foldersReady_) {
        std::string problem = CreateFolders(FolderOf(path_), kFolderMode);
        if (!problem.empty()) {
            return problem;
        }
        foldersReady_ = true;
    }
    return ReplaceFileKeepingPrevious(path_, previousPath_, bytes);
}

StorageMedium::SetAsideResult FileMedium::SetAside(Generation generation) {
    MoveAsideResult moved = MoveAside(PathOf(generation));
    return {std::move(moved.destination), std::move(moved.problem)};
}

}  // namespace platform
