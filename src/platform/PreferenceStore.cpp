/*
 * Keeps the preferences in a map and carries them to and from a storage medium. Opening loads the
 * current generation or falls back to the previous one; from then on reads and writes touch only
 * the map, and a change raises the pending flag. Commit turns that flag into a numbered snapshot,
 * which is written on the spot or handed to the background writer, and Settle uses the numbers to
 * decide which outcome counts. Flush adds the wait for the writer, and both the destructor and
 * move assignment go through it.
 */
#include "platform/PreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/FileMedium.h"

namespace platform {
namespace {

using Generation = StorageMedium::Generation;

struct GenerationRead {
    std::optional<PreferenceMap> values;
    bool missing = false;
    // Why it is unusable, when it is neither read nor missing.
    std::string problem;
};

// A medium that cannot be read and bytes that do not decode both end up as a problem text without
// values, so Load treats them alike. Only a missing generation is kept apart.
GenerationRead ReadGeneration(StorageMedium& medium, Generation generation) {
    StoredBytes read = medium.Read(generation, PreferenceStore::kMaxFileBytes);
    if (read.outcome == ReadOutcome::Missing) {
        return {std::nullopt, true, {}};
    }
    if (read.outcome != ReadOutcome::Read) {
        return {std::nullopt, false, std::move(read.problem)};
    }
    PreferenceDecoding decoding = DecodePreferences(read.bytes);
    return {std::move(decoding.values), false, std::move(decoding.problem)};
}

// "moved it to X" or why it could not be moved. Kept rather than deleted, so a person can still
// look at what was lost; and moved rather than left in place, so the next launch does not trip
// over it again.
std::string SetAside(StorageMedium& medium, Generation generation) {
    const StorageMedium::SetAsideResult moved = medium.SetAside(generation);
    if (moved.problem.empty()) {
        return "moved it to " + moved.destination;
    }
    return "could not move it aside (" + moved.problem + ")";
}

struct Loaded {
    PreferenceMap values;
    PreferenceStore::OpenOutcome outcome = PreferenceStore::OpenOutcome::Read;
};

// Tries the current generation, then the previous one, building the message along the way because
// SetAside both acts and describes what it did. A current generation that loads ends the search
// before the previous one is looked at.
Loaded Load(StorageMedium& medium) {
    GenerationRead current = ReadGeneration(medium, Generation::Current);
    if (current.values) {
        return {std::move(*current.values), PreferenceStore::OpenOutcome::Read};
    }
    std::string what = medium.Name();
    if (current.missing) {
        what += " is missing";
    } else {
        what += " is unusable (" + current.problem + "); " + SetAside(medium, Generation::Current);
    }
    GenerationRead previous = ReadGeneration(medium, Generation::Previous);
    if (previous.values) {
        std::fprintf(stderr,
                     "preferences: %s; restored the save before it, so only the last change is "
                     "lost\n",
                     what.c_str());
        return {std::move(*previous.values), PreferenceStore::OpenOutcome::Restored};
    }
    // The default result is an empty map with the outcome Read. A missing current generation
    // beside a damaged previous one does not stop here; it goes on to Reset and its message.
    if (current.missing && previous.missing) {
        return {};
    }
    if (!previous.missing) {
        what += "; the save before it is unusable too (" + previous.problem + "); " +
                SetAside(medium, Generation::Previous);
    }
    std::fprintf(stderr, "preferences: %s; started from defaults\n", what.c_str());
    return {{}, PreferenceStore::OpenOutcome::Reset};
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return home;
    }
    // The record belongs to the C library and a later lookup may overwrite it; returning the
    // folder as a std::string copies it out.
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] != '\0') {
        return user->pw_dir;
    }
    return ".";
}

}  // namespace

// Depends on medium_ being declared before writer_: by the time the writer is built, the parameter
// has been emptied and *medium_ is valid. The medium lives on the heap, so moving the store later
// does not change its address.
PreferenceStore::PreferenceStore(std::unique_ptr<StorageMedium> medium, PreferenceMap values,
                                 OpenOutcome opened, Writing writing)
    : medium_(std::move(medium)),
      writer_(writing == Writing::OnCommit ? nullptr
                                           : std::make_unique<BackgroundWriter>(*medium_)),
      writing_(writing),
      values_(std::move(values)),
      opened_(opened) {}

// The && keeps RestorePrevious from running for any outcome but Restored. It returns a problem
// text, so a non-empty one means the restore failed.
PreferenceStore PreferenceStore::Open(std::unique_ptr<StorageMedium> medium, Writing writing) {
    Loaded loaded = Load(*medium);
    // Restored before the writer starts: from then on only the writer touches the medium.
    const bool restoreFailed =
        loaded.outcome == OpenOutcome::Restored && !medium->RestorePrevious().empty();
    PreferenceStore store(std::move(medium), std::move(loaded.values), loaded.outcome, writing);
    if (restoreFailed) {
        // Written by the first commit instead, so the next launch need not restore it again.
        store.pending_ = true;
    }
    return store;
}

PreferenceStore PreferenceStore::Open(std::string path, Writing writing) {
    return Open(std::make_unique<FileMedium>(std::move(path)), writing);
}

PreferenceStore::~PreferenceStore() {
    Flush();
}

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) {
    if (this != &other) {
        // Must come first: the lines below replace the values, the medium and the writer that this
        // store's unsaved changes need.
        Flush();
        // The writer goes before the medium it refers to.
        writer_ = std::move(other.writer_);
        medium_ = std::move(other.medium_);
        writing_ = other.writing_;
        values_ = std::move(other.values_);
        opened_ = other.opened_;
        // Clearing the other's flag leaves its destructor nothing to commit.
        pending_ = std::exchange(other.pending_, false);
        lastWriteOk_ = other.lastWriteOk_;
        replacements_ = other.replacements_;
        // The numbering travels with the writer, whose outstanding outcomes carry the other
        // store's snapshot numbers.
        snapshots_ = other.snapshots_;
        settled_ = other.settled_;
    }
    return *this;
}

int32_t PreferenceStore::ReadInt(std::string_view key) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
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

void PreferenceStore::WriteInt(std::string_view key, int32_t value) {
    Put(key, PreferenceValue(value));
}

void PreferenceStore::WriteText(std::string_view key, std::string_view text) {
    Put(key, PreferenceValue(std::in_place_type<std::string>, text));
}

void PreferenceStore::Remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
        pending_ = true;
    } else if (!lastWriteOk_) {
        // The map did not change, but after a failed write the medium may lag behind it, so even a
        // removal that finds nothing arms another try.
        pending_ = true;
    }
}

void PreferenceStore::RemoveAll() {
    if (!values_.empty() || !lastWriteOk_) {
        values_.clear();
        pending_ = true;
    }
}

// Variants of different kinds never compare equal, so replacing the integer 0 with an empty text
// counts as a change. After a failed write, an equal value takes the last branch and raises the
// flag again.
void PreferenceStore::Put(std::string_view key, PreferenceValue value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (found->second == value && lastWriteOk_) {
        // The start-up scene rewrites the same settings at every launch; spare the storage.
        return;
    } else {
        found->second = std::move(value);
    }
    pending_ = true;
}

bool PreferenceStore::Commit() {
    if (writer_ && writing_ == Writing::BackgroundInLockstep) {
        writer_->WaitUntilIdle();
    }
    // Ahead of the early return, so that a commit with nothing to write still picks up the
    // outcomes of earlier ones.
    TakeOutcomes();
    // A moved-from store may still have its flag set, because the defaulted move constructor
    // copies a bool, but its medium is gone. The second test lets its destructor's Flush pass
    // without writing.
    if (!pending_ || !medium_) {
        return lastWriteOk_;
    }
    // Cleared even if the write then fails. The values stay in the map, and the next modifying
    // call raises the flag again.
    pending_ = false;
    // Numbers start at 1, so a settled_ of 0 means that no outcome is known yet.
    const uint64_t snapshot = ++snapshots_;
    std::string bytes = EncodePreferences(values_);
    if (bytes.size() > kMaxFileBytes) {
        // Written anyway, it would be refused and set aside at the next launch.
        Settle(snapshot,
               "the preferences would take " + std::to_string(bytes.size()) +
                   " bytes, over the limit of " + std::to_string(kMaxFileBytes),
               false);
    } else {
        // Commits refused for their size are not counted, as they never reach the medium or the
        // writer.
        ++replacements_;
        if (writer_) {
            writer_->Hand(snapshot, std::move(bytes));
        } else {
            Settle(snapshot, medium_->Replace(bytes), true);
        }
    }
    return lastWriteOk_;
}

bool PreferenceStore::Flush() {
    // The result is ignored because in the background it predates this commit's own write. The
    // second collection, after the wait, brings that outcome in.
    Commit();
    if (writer_) {
        writer_->WaitUntilIdle();
        TakeOutcomes();
    }
    return lastWriteOk_;
}

int PreferenceStore::SkippedSnapshots() const {
    return writer_ ? writer_->Superseded() : 0;
}

void PreferenceStore::TakeOutcomes() {
    if (!writer_) {
        return;
    }
    writer_->TakeOutcomes(outcomes_);
    for (const BackgroundWriter::Outcome& outcome : outcomes_) {
        Settle(outcome.snapshot, outcome.problem, true);
    }
}

// A failure is printed whatever its age, but only a newer snapshot moves the state. If commit 5 is
// refused for its size while write 4 is still running, settled_ becomes 5; when 4 then succeeds, 4
// > 5 is false and lastWriteOk_ stays false.
void PreferenceStore::Settle(uint64_t snapshot, const std::string& problem, bool mediumRefused) {
    if (!problem.empty()) {
        std::fprintf(
            stderr,
            "preferences: could not save %s (%s); changes since the last save are kept "
            "only until the game closes.%s\n",
            medium_->Name().c_str(), problem.c_str(),
            mediumRefused ? " Check that the storage is writable and has free space." : "");
    }
    // An older write ending after a newer commit's outcome is known says nothing of the values
    // now in memory.
    if (snapshot > settled_) {
        settled_ = snapshot;
        lastWriteOk_ = problem.empty();
    }
}

std::string DefaultPreferencePath() {
    // Relative values are to be ignored, by the convention that defines the variable.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Testing the first character also turns down an empty value, whose first character is the
    // terminating NUL. With /data the result is /data/burger-rush/prefs.txt.
    const std::string folder = dataHome != nullptr && dataHome[0] == '/'
                                   ? std::string(dataHome)
                                   : HomeFolder() + "/.local/share";
    return folder + "/burger-rush/prefs.txt";
}

}  // namespace platform
