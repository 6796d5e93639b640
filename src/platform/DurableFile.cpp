#include "platform/DurableFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kTemporaryTag = ".tmp-";
constexpr std::string_view kCorruptTag = ".corrupt-";
// A name can only be taken by a temporary file of an earlier process with the same pid, so a few
// tries are plenty.
constexpr int kTemporaryNameAttempts = 16;
constexpr std::size_t kReadChunkBytes = 64 * 1024;

std::string Describe(std::string_view action, const std::string& target, int error) {
    std::string text(action);
    text += ' ';
    text += target;
    text += ": ";
    text += std::strerror(error);
    return text;
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> next{0};
    return path + std::string(kTemporaryTag) + std::to_string(getpid()) + "-" +
           std::to_string(next++);
}

bool IsTemporaryNameFor(std::string_view name, std::string_view base) {
    if (name.size() <= base.size() + kTemporaryTag.size() || name.substr(0, base.size()) != base ||
        name.substr(base.size(), kTemporaryTag.size()) != kTemporaryTag) {
        return false;
    }
    for (char c : name.substr(base.size() + kTemporaryTag.size())) {
        if ((c < '0' || c > '9') && c != '-') {
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Without this the rename itself may not survive a power cut, bringing back the old file.
std::string SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Describe("opening folder", folder, errno);
    }
    const int result = fsync(fd);
    const int error = errno;
    close(fd);
    // Some file systems cannot flush a folder and say so with EINVAL; there is nothing more to do.
    if (result != 0 && error != EINVAL) {
        return Describe("flushing folder", folder, error);
    }
    return {};
}

// A second name for the old file, renamed into place, keeps path present throughout; without
// hard links the old file itself moves, leaving a moment with no file at path. Returns whether
// it moved, so a failed replacement can put it back.
bool KeepAsPrevious(const std::string& path, const std::string& previousPath) {
    // Only a file is worth keeping; whatever else sits at path makes the rename below fail.
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    const std::string alias = TemporaryNameFor(path);
    if (link(path.c_str(), alias.c_str()) == 0) {
        rename(alias.c_str(), previousPath.c_str());
        // Left behind when the rename failed, or when previousPath already named the same file
        // (a restored generation), where rename succeeds doing nothing.
        unlink(alias.c_str());
        return false;
    }
    return rename(path.c_str(), previousPath.c_str()) == 0;
}

// The new contents go to a flushed temporary file first, so a crash never leaves path half
// written.
std::string ReplaceFile(const std::string& path, const std::string* previousPath,
                        std::string_view bytes) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = TemporaryNameFor(path);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return Describe("creating temporary file", temporary, errno);
    }
    std::string problem;
    if (!WriteAll(fd, bytes)) {
        problem = Describe("writing", temporary, errno);
    } else if (fsync(fd) != 0) {
        problem = Describe("flushing", temporary, errno);
    }
    if (close(fd) != 0 && problem.empty()) {
        problem = Describe("closing", temporary, errno);
    }
    const bool moved =
        problem.empty() && previousPath != nullptr && KeepAsPrevious(path, *previousPath);
    if (problem.empty() && rename(temporary.c_str(), path.c_str()) != 0) {
        problem = Describe("renaming " + temporary + " to", path, errno);
        if (moved) {
            rename(previousPath->c_str(), path.c_str());
        }
    }
    if (!problem.empty()) {
        unlink(temporary.c_str());
        return problem;
    }
    return SyncFolder(FolderOf(path));
}

}  // namespace

StoredBytes ReadSmallFile(const std::string& path, std::size_t maxBytes) {
    StoredBytes result;
    // Without O_NONBLOCK opening a FIFO waits for a writer that never comes; on a regular file the
    // flag changes nothing.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.outcome = ReadOutcome::Missing;
        } else {
            result.problem = Describe("opening", path, errno);
        }
        return result;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        result.problem = Describe("checking", path, errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.problem = path + " is not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.outcome = ReadOutcome::TooLarge;
    } else {
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
        std::vector<char> chunk(kReadChunkBytes);
        for (;;) {
            const ssize_t got = read(fd, chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                result.problem = Describe("reading", path, errno);
                break;
            }
            if (got == 0) {
                result.outcome = ReadOutcome::Read;
                break;
            }
            result.bytes.append(chunk.data(), static_cast<std::size_t>(got));
            if (result.bytes.size() > maxBytes) {
                result.outcome = ReadOutcome::TooLarge;
                break;
            }
        }
    }
    close(fd);
    if (result.outcome != ReadOutcome::Read) {
        result.bytes.clear();
    }
    if (result.outcome == ReadOutcome::TooLarge) {
        result.problem = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    }
    return result;
}

std::string ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    return ReplaceFile(path, nullptr, bytes);
}

std::string ReplaceFileKeepingPrevious(const std::string& path, const std::string& previousPath,
                                       std::string_view bytes) {
    return ReplaceFile(path, &previousPath, bytes);
}

std::string CreateFolders(const std::string& folder, mode_t mode) {
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string prefix = folder.substr(0, end);
        struct stat info {};
        // Checked first because mkdir on an existing folder we may not write to can report EACCES.
        const bool exists = stat(prefix.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        if (!exists && mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) {
            return Describe("creating folder", prefix, errno);
        }
        if (end == std::string::npos) {
            return {};
        }
    }
}

MoveAsideResult MoveAside(const std::string& path) {
    // Not flushed: if a crash undoes the move, the damaged file is simply found and moved again.
    for (unsigned n = 1;; ++n) {
        std::string destination = path + std::string(kCorruptTag) + std::to_string(n);
        struct stat info {};
        if (lstat(destination.c_str(), &info) == 0) {
            continue;
        }
        if (errno != ENOENT) {
            return {{}, Describe("checking", destination, errno)};
        }
        if (rename(path.c_str(), destination.c_str()) != 0) {
            return {{}, Describe("renaming " + path + " to", destination, errno)};
        }
        return {destination, {}};
    }
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const std::string base = BaseNameOf(path);
    // Collected first: whether a listing still shows entries removed during it is unspecified.
    std::vector<std::string> stale;
    while (const dirent* entry = readdir(listing)) {
        if (IsTemporaryNameFor(entry->d_name, base)) {
            stale.push_back(folder + "/" + entry->d_name);
        }
    }
    closedir(listing);
    for (const std::string& name : stale) {
        unlink(name.c_str());
    }
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace platform
