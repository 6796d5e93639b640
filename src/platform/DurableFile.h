#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/StorageMedium.h"

// Small whole-file operations that keep a file's previous contents when the process is killed or
// the power fails part-way. Plain POSIX, so the web build runs them on its in-memory file system.
// Everything that can fail returns what went wrong as text for a person, naming the file and the
// system's reason, or an empty text when it worked; nothing is printed here.
namespace platform {

// Reads a regular file of at most maxBytes. The limit is checked before the bytes are read and
// again while reading, so a file that grows meanwhile is still refused. A missing file (or folder)
// is Missing, not Failed. Never waits: anything but a regular file (a FIFO with no writer, a
// device) is Failed at once.
StoredBytes ReadSmallFile(const std::string& path, std::size_t maxBytes);

// Writes bytes to a new temporary file beside path ("<path>.tmp-<pid>-<n>", mode 0600, never an
// existing file), flushes it to the device, renames it over path and flushes the folder. After a
// crash at any moment path holds either its old or its new contents in full; what a crash can
// leave behind is the temporary file, which RemoveStaleTemporaries clears. On failure the
// temporary file is removed and path keeps its old contents; the one exception is a failed flush
// of the folder, reported too, after which path already shows the new contents but they may not
// survive a power cut.
[[nodiscard]] std::string ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The same, and what path held before becomes previousPath (replacing what that held). Where the
// file system has hard links, path never goes missing; elsewhere a crash between the two renames
// can leave only previousPath and the temporary file. Nothing happens to previousPath when path
// is not a regular file yet. A failure to keep the previous contents is not reported: only the
// write of path matters to the caller.
[[nodiscard]] std::string ReplaceFileKeepingPrevious(const std::string& path,
                                                     const std::string& previousPath,
                                                     std::string_view bytes);

// Creates folder and any missing folders above it, each with the given mode.
[[nodiscard]] std::string CreateFolders(const std::string& folder, mode_t mode);

struct MoveAsideResult {
    // Where the file went, when problem is empty.
    std::string destination;
    std::string problem;
};

// Renames path to "<path>.corrupt-<n>" with the smallest n from 1 that names nothing yet, so an
// earlier moved-aside file is never replaced. Assumes one process manages the file at a time.
MoveAsideResult MoveAside(const std::string& path);

// Deletes temporary files that ReplaceFileAtomically left beside path when the process died
// mid-write. Only for a file no other running process is writing; failures are ignored because a
// leftover temporary file does no harm.
void RemoveStaleTemporaries(const std::string& path);

// The folder holding path: "." for a bare file name, "/" for a file at the root.
std::string FolderOf(const std::string& path);

}  // namespace platform
