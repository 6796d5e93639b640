#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BackgroundWriter.h"
#include "platform/PreferenceFormat.h"
#include "platform/StorageMedium.h"

namespace platform {

// What the game remembers between launches: text keys mapped to 32-bit integers or to texts,
// kept on a storage medium the host chooses (a file on a desktop). A key holds one kind at a
// time; writing the other kind replaces it.
//
// Reads and writes work on memory, so a read always sees the latest write. Commit sends every
// change made since the last commit to the medium in one atomic replacement, so a crash or a
// power cut at any moment leaves either the values before those changes or all of them after,
// never a part; the engine commits at the end of every frame, so all the changes of one frame
// (a cost and what it buys) reach storage together, at a cost of at most one replacement a frame.
// A write that fails prints where and why on stderr; the new values stay in memory and play goes
// on, and the next commit after another change tries again.
//
// The replacement itself happens on the committing thread, or on a writer thread of the store's
// own (see Writing), where a commit only encodes the values and hands them over. Either way the
// medium moves forward through whole commits, in order; in the background a commit may be
// skipped for a newer one that holds everything it held. Flush waits for what was handed over.
//
// The medium keeps the generation before the current one. When the current one is damaged (or
// gone while the previous one is there), the store loads the previous one, so damage costs at
// most the last commit.
//
// Main thread only, and one store per medium.
class PreferenceStore {
public:
    // Where a commit's replacement of the medium happens.
    enum class Writing {
        // Before Commit returns, on its thread: a medium that is quick and synchronous anyway
        // (the browser's local storage), and tools.
        OnCommit,
        // On the writer thread; Commit never waits for it. A write's outcome reaches
        // LastWriteOk and stderr at the first commit after the write ended: the desktop game,
        // whose frames must not wait for flushes.
        Background,
        // On the writer thread too, but every commit first waits for the write the commit
        // before it handed over, so an outcome shows at the same commit in every run, however
        // long the write took: headless runs, which must repeat exactly.
        BackgroundInLockstep,
    };

    // Content larger than this is not read, and a commit that would make it larger fails.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    enum class OpenOutcome {
        // The current generation, or nothing at all on a first launch.
        Read,
        // The current generation was unusable or missing: the previous one was loaded, and
        // made the current one again.
        Restored,
        // Nothing usable: the store started empty, and the progress is gone.
        Reset,
    };

    // Loads from the medium. An unusable generation is set aside (never deleted) with a message
    // on stderr that says why, where it went and what was loaded instead. A first launch (no
    // generation at all) starts empty, silently, and writes nothing.
    static PreferenceStore Open(std::unique_ptr<StorageMedium> medium,
                                Writing writing = Writing::OnCommit);
    // The same on the desktop's file medium at path (see FileMedium).
    static PreferenceStore Open(std::string path, Writing writing = Writing::OnCommit);

    // Flushes, as a closing app does.
    ~PreferenceStore();
    PreferenceStore(PreferenceStore&&) = default;
    // Flushes this store before taking the other's medium and values.
    PreferenceStore& operator=(PreferenceStore&& other);
    // A copy would be a second writer of the same medium.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // 0 when the key is absent or holds a text.
    int32_t ReadInt(std::string_view key) const;
    // Empty when the key is absent or holds an integer.
    std::string ReadText(std::string_view key) const;
    bool Contains(std::string_view key) const;

    // Change memory at once, for the next Commit. Writing the value a key already holds, or
    // deleting what is absent, leaves nothing to commit unless the last commit failed.
    void WriteInt(std::string_view key, int32_t value);
    void WriteText(std::string_view key, std::string_view text);
    void Remove(std::string_view key);
    void RemoveAll();

    // One atomic replacement of the medium's content when anything changed since the last
    // commit; nothing otherwise. Returns LastWriteOk as far as it is known: in the background,
    // the outcome of this commit's own write comes later.
    bool Commit();
    // Commits, then waits until everything handed over is written and its outcome is known, so
    // the medium holds the values in memory unless a write failed. What a closing app, a
    // relaunch and a tool that reads the medium next must call. Returns LastWriteOk.
    bool Flush();
    // Changes not yet handed over by a commit.
    bool HasPendingChanges() const { return pending_; }

    // Names the medium in messages: the file's path on a desktop.
    const std::string& Location() const { return medium_->Name(); }
    // Whether the newest write whose outcome is known worked: false from the report of a
    // failed one until that of a later one that works.
    bool LastWriteOk() const { return lastWriteOk_; }
    OpenOutcome Opened() const { return opened_; }
    // Replacements asked of the medium so far, failed ones included; in the background, each
    // commit that handed over a snapshot, also one skipped for a newer snapshot.
    int Replacements() const { return replacements_; }
    // Snapshots the writer thread skipped because a newer one came while they waited.
    int SkippedSnapshots() const;

private:
    PreferenceStore(std::unique_ptr<StorageMedium> medium, PreferenceMap values, OpenOutcome opened,
                    Writing writing);

    void Put(std::string_view key, PreferenceValue value);
    // Applies the outcomes of background writes that ended since the last call.
    void TakeOutcomes();
    // Reports a failed write on stderr (with advice on the storage when the medium refused it,
    // rather than the store not trying), and makes LastWriteOk follow the newest outcome known.
    void Settle(uint64_t snapshot, const std::string& problem, bool mediumRefused);

    std::unique_ptr<StorageMedium> medium_;
    // Declared after the medium it writes, so it stops first.
    std::unique_ptr<BackgroundWriter> writer_;
    Writing writing_ = Writing::OnCommit;
    PreferenceMap values_;
    OpenOutcome opened_ = OpenOutcome::Read;
    bool pending_ = false;
    bool lastWriteOk_ = true;
    int replacements_ = 0;
    // Commits that produced a snapshot so far, and the newest of them whose outcome is known.
    uint64_t snapshots_ = 0;
    uint64_t settled_ = 0;
    // Reused for every collection of outcomes.
    std::vector<BackgroundWriter::Outcome> outcomes_;
};

// Where the game keeps its preferences on a desktop: "$XDG_DATA_HOME/burger-rush/prefs.txt" when
// that variable holds an absolute path, otherwise "<home>/.local/share/burger-rush/prefs.txt".
// Only names the file; the store creates the folders when it first writes.
std::string DefaultPreferencePath();

}  // namespace platform
