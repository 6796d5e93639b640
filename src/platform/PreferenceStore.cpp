#include "platform/PreferenceStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/DurableFile.h"

namespace platform {
namespace {

// The preferences are the player's own business.
constexpr mode_t kFolderMode = 0700;

PreferenceMap LoadOrMoveAside(const std::string& path) {
    SmallFileRead read = ReadSmallFile(path, PreferenceStore::kMaxFileBytes);
    if (read.outcome == ReadOutcome::Missing) {
        return {};
    }
    std::string problem = std::move(read.problem);
    if (read.outcome == ReadOutcome::Read) {
        PreferenceDecoding decoding = DecodePreferences(read.bytes);
        if (decoding.values) {
            return std::move(*decoding.values);
        }
        problem = std::move(decoding.problem);
    }
    // Kept rather than deleted, so a person can still look at what was lost; and moved rather
    // than left in place, so the next launch does not trip over it again.
    const MoveAsideResult moved = MoveAside(path);
    if (moved.problem.empty()) {
        std::fprintf(stderr,
                     "preferences: %s is unusable (%s); moved it to %s and started from "
                     "defaults\n",
                     path.c_str(), problem.c_str(), moved.destination.c_str());
    } else {
        std::fprintf(stderr,
                     "preferences: %s is unusable (%s) and could not be moved aside (%s); "
                     "started from defaults, and the next change will overwrite it\n",
                     path.c_str(), problem.c_str(), moved.problem.c_str());
    }
    return {};
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] != '\0') {
        return user->pw_dir;
    }
    return ".";
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path, PreferenceMap values)
    : path_(std::move(path)), values_(std::move(values)) {}

PreferenceStore PreferenceStore::Open(std::string path) {
    RemoveStaleTemporaries(path);
    PreferenceMap values = LoadOrMoveAside(path);
    return PreferenceStore(std::move(path), std::move(values));
}

int32_t PreferenceStore::ReadInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return 0;
    }
    const int32_t* number = std::get_if<int32_t>(&found->second);
    return number != nullptr ? *number : 0;
}

std::string PreferenceStore::ReadText(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return {};
    }
    const std::string* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string();
}

bool PreferenceStore::Contains(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PreferenceStore::WriteInt(std::string_view key, int32_t value) {
    return Put(key, PreferenceValue(value));
}

bool PreferenceStore::WriteText(std::string_view key, std::string_view text) {
    return Put(key, PreferenceValue(std::in_place_type<std::string>, text));
}

bool PreferenceStore::Remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return lastWriteOk_ || Save();
    }
    values_.erase(found);
    return Save();
}

bool PreferenceStore::RemoveAll() {
    if (values_.empty() && lastWriteOk_) {
        return true;
    }
    values_.clear();
    return Save();
}

bool PreferenceStore::Put(std::string_view key, PreferenceValue value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (found->second == value && lastWriteOk_) {
        // The start-up scene rewrites the same settings at every launch; spare the storage.
        return true;
    } else {
        found->second = std::move(value);
    }
    return Save();
}

bool PreferenceStore::Save() {
    const std::string bytes = EncodePreferences(values_);
    std::string problem;
    std::string advice;
    if (bytes.size() > kMaxFileBytes) {
        // Written anyway, the file would be refused and moved aside at the next launch.
        problem = "the preferences would take " + std::to_string(bytes.size()) +
                  " bytes, over the limit of " + std::to_string(kMaxFileBytes);
    } else {
        if (!foldersReady_) {
            problem = CreateFolders(FolderOf(path_), kFolderMode);
            foldersReady_ = problem.empty();
        }
        if (problem.empty()) {
            problem = ReplaceFileAtomically(path_, bytes);
        }
        advice = " Check that the folder exists and is writable and that the disk has free space.";
    }
    lastWriteOk_ = problem.empty();
    if (!lastWriteOk_) {
        std::fprintf(stderr,
                     "preferences: could not save %s (%s); changes since the last save are kept "
                     "only until the game closes.%s\n",
                     path_.c_str(), problem.c_str(), advice.c_str());
    }
    return lastWriteOk_;
}

std::string DefaultPreferencePath() {
    // Relative values are to be ignored, by the convention that defines the variable.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const std::string folder = dataHome != nullptr && dataHome[0] == '/'
                                   ? std::string(dataHome)
                                   : HomeFolder() + "/.local/share";
    return folder + "/burger-rush/prefs.txt";
}

}  // namespace platform
