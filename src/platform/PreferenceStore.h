#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/PreferenceFormat.h"

namespace platform {

// What the game remembers between launches: text keys mapped to 32-bit integers or to texts,
// kept in one file. A key holds one kind at a time; writing the other kind replaces it.
//
// Every change is written through at once by replacing the whole file atomically, so a crash or
// a power cut at any moment leaves either the values before the change or those after it. A
// write that fails prints the file and the system's reason on stderr and returns false; the new
// value stays in memory and play goes on, and the next change that writes successfully saves it.
//
// Main thread only, and one store per file: two processes writing the same file lose each other's
// changes.
class PreferenceStore {
public:
    // A file larger than this is not read, and a change that would make the file larger is not
    // written.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Loads the file at path. A missing file gives an empty store, silently. A file that cannot be
    // read or does not parse is renamed to "<path>.corrupt-<n>" (an earlier one is never
    // replaced), a message on stderr says why and where it went, and the store starts empty.
    // Temporary files left by a writer killed mid-write are deleted. Nothing else is written: the
    // file and its folder are created by the first change.
    static PreferenceStore Open(std::string path);

    PreferenceStore(PreferenceStore&&) = default;
    PreferenceStore& operator=(PreferenceStore&&) = default;
    // A copy would be a second writer of the same file.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // 0 when the key is absent or holds a text.
    int32_t ReadInt(std::string_view key) const;
    // Empty when the key is absent or holds an integer.
    std::string ReadText(std::string_view key) const;
    bool Contains(std::string_view key) const;

    // Each returns whether the file now holds what memory holds (LastWriteOk). Writing the value a
    // key already holds, or deleting what is absent, touches the file only if the last write
    // failed. The first write of a store creates the file's folder and any missing folders above
    // it with mode 0700; a folder removed after that is not recreated, and writes fail.
    bool WriteInt(std::string_view key, int32_t value);
    bool WriteText(std::string_view key, std::string_view text);
    // Remove's result is about the write, not whether the key existed; ask Contains for that.
    bool Remove(std::string_view key);
    bool RemoveAll();

    const std::string& Path() const { return path_; }
    // True until a write fails, and again after the next one that succeeds.
    bool LastWriteOk() const { return lastWriteOk_; }

private:
    PreferenceStore(std::string path, PreferenceMap values);

    bool Put(std::string_view key, PreferenceValue value);
    bool Save();

    std::string path_;
    PreferenceMap values_;
    bool foldersReady_ = false;
    bool lastWriteOk_ = true;
};

// Where the game keeps its preferences on a desktop: "$XDG_DATA_HOME/burger-rush/prefs.txt" when
// that variable holds an absolute path, otherwise "<home>/.local/share/burger-rush/prefs.txt".
// Only names the file; the store creates the folders when it first writes.
std::string DefaultPreferencePath();

}  // namespace platform
