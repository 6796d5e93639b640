#pragma once

#include <string>
#include <string_view>

#include "platform/StorageMedium.h"

namespace platform {

// The desktop's storage medium: the current generation is the file at path, the previous one
// "<path>.prev" beside it. Replacing writes a flushed temporary file and renames it into place
// (see DurableFile.h); unusable generations are renamed to "<name>.corrupt-<n>", never replacing
// an earlier one. The file's folder, and any missing folders above it, are created with mode 0700
// by the first replacement; a folder removed after that is not recreated, and replacing fails.
// One process per file: two writing the same file lose each other's changes.
class FileMedium : public StorageMedium {
public:
    // Deletes temporary files that a writer killed mid-write left beside path; creates nothing.
    explicit FileMedium(std::string path);

    StoredBytes Read(Generation generation, std::size_t maxBytes) override;
    [[nodiscard]] std::string Replace(std::string_view bytes) override;
    SetAsideResult SetAside(Generation generation) override;
    [[nodiscard]] std::string RestorePrevious() override;
    const std::string& Name() const override { return path_; }

    const std::string& PreviousPath() const { return previousPath_; }

private:
    const std::string& PathOf(Generation generation) const {
        return generation == Generation::Current ? path_ : previousPath_;
    }

    std::string path_;
    std::string previousPath_;
    bool foldersReady_ = false;
};

}  // namespace platform
