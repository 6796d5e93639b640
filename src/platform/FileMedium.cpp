#include "platform/FileMedium.h"

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/DurableFile.h"

namespace platform {
namespace {

// The preferences are the player's own business.
constexpr mode_t kFolderMode = 0700;
// Only a generation this medium has just read whole is copied; the bound is a backstop.
constexpr std::size_t kCopyLimitBytes = std::size_t{16} << 20;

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

std::string FileMedium::RestorePrevious() {
    // A second name costs no write and no flush; without hard links the bytes are copied.
    if (link(previousPath_.c_str(), path_.c_str()) == 0) {
        return {};
    }
    StoredBytes previous = ReadSmallFile(previousPath_, kCopyLimitBytes);
    if (previous.outcome != ReadOutcome::Read) {
        return previous.problem.empty() ? previousPath_ + " is missing" : previous.problem;
    }
    return ReplaceFileAtomically(path_, previous.bytes);
}

StorageMedium::SetAsideResult FileMedium::SetAside(Generation generation) {
    MoveAsideResult moved = MoveAside(PathOf(generation));
    return {std::move(moved.destination), std::move(moved.problem)};
}

}  // namespace platform
