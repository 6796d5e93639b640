#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/StorageMedium.h"

namespace platform {

// Replaces a medium's content with snapshots handed over by the main thread, on a thread of its
// own, so that the frame that hands one over never waits for the device's flushes (tens of
// milliseconds on a busy disk or a phone's flash).
//
// At most one write is in progress and at most one snapshot waits: a newer snapshot replaces a
// waiting one, which is then never written. Each write is one StorageMedium::Replace, atomic on
// its own, and snapshots are written in the order they were handed over, so the medium only
// ever moves forward through whole snapshots and everything one snapshot holds lands together.
//
// The medium must outlive the writer, and while the writer lives nothing else may use it (its
// Name, which never changes, aside). Where no thread starts (the browser build has none; a
// process at its limit of threads cannot start one), Hand writes at once: slower frames, but
// nothing lost. Outcomes still wait for TakeOutcomes, so callers see them at the same moment
// either way.
//
// Every member function is for the thread that owns the writer.
class BackgroundWriter {
public:
    struct Outcome {
        // The number the snapshot was handed over with.
        uint64_t snapshot = 0;
        // What went wrong, empty when the write worked.
        std::string problem;
    };

    explicit BackgroundWriter(StorageMedium& medium);
    // Writes the snapshot still waiting, if any, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues bytes as the medium's next content; never waits for a write. Snapshot numbers must
    // grow from one call to the next.
    void Hand(uint64_t snapshot, std::string bytes);

    // Replaces `finished` with the outcomes of the writes that ended since the last call, oldest
    // first; never waits.
    void TakeOutcomes(std::vector<Outcome>& finished);

    // Blocks until nothing is being written and nothing waits.
    void WaitUntilIdle();

    // Snapshots dropped because a newer one arrived while they waited.
    int Superseded();

private:
    static void* Start(void* writer);
    void Run();

    StorageMedium& medium_;
    std::mutex mutex_;
    // Signals a waiting snapshot, or closing, to the thread.
    std::condition_variable work_;
    // Signals the end of a write to WaitUntilIdle.
    std::condition_variable idle_;
    // The number and bytes of the snapshot waiting for the thread.
    std::optional<uint64_t> waiting_;
    std::string waitingBytes_;
    bool writing_ = false;
    bool closing_ = false;
    int superseded_ = 0;
    std::vector<Outcome> finished_;
    // A plain thread rather than std::thread, whose failure to start can only be thrown.
    pthread_t thread_{};
    bool threaded_ = false;
};

}  // namespace platform
