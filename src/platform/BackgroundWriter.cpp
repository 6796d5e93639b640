/*
 * Passes snapshots through a single mutex-guarded slot to a thread that writes them, and gathers
 * the results in a list until the owner takes them. Without a thread, Hand does the write itself
 * and fills the same list.
 */
#include "platform/BackgroundWriter.h"

#include <utility>

namespace platform {

BackgroundWriter::BackgroundWriter(StorageMedium& medium) : medium_(medium) {
    // Fails at once in a build without threads, such as the browser's.
    threaded_ = pthread_create(&thread_, nullptr, &Start, this) == 0;
}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so the thread cannot test its wait condition, miss the flag and
        // then sleep through the notification.
        closing_ = true;
    }
    work_.notify_one();
    if (threaded_) {
        pthread_join(thread_, nullptr);
    }
}

void BackgroundWriter::Hand(uint64_t snapshot, std::string bytes) {
    if (!threaded_) {
        std::string problem = medium_.Replace(bytes);
        finished_.push_back({snapshot, std::move(problem)});
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // If 7 waits while 6 is being written, handing over 8 drops 7 and counts one; 6 still
        // finishes.
        if (waiting_) {
            ++superseded_;
        }
        waiting_ = snapshot;
        waitingBytes_ = std::move(bytes);
    }
    work_.notify_one();
}

void BackgroundWriter::TakeOutcomes(std::vector<Outcome>& finished) {
    finished.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    finished.swap(finished_);
}

void BackgroundWriter::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !waiting_ && !writing_; });
}

int BackgroundWriter::Superseded() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return superseded_;
}

void* BackgroundWriter::Start(void* writer) {
    static_cast<BackgroundWriter*>(writer)->Run();
    return nullptr;
}

void BackgroundWriter::Run() {
    std::string bytes;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return waiting_ || closing_; });
        // Nothing waiting here means closing; a snapshot still in the slot is written before the
        // thread ends.
        if (!waiting_) {
            return;
        }
        const uint64_t snapshot = *waiting_;
        waiting_.reset();
        bytes.swap(waitingBytes_);
        // The slot is already empty, so without this flag WaitUntilIdle could return in the middle
        // of the write.
        writing_ = true;
        // The main thread hands over the next snapshot meanwhile; only the flushes are slow.
        lock.unlock();
        std::string problem = medium_.Replace(bytes);
        lock.lock();
        writing_ = false;
        finished_.push_back({snapshot, std::move(problem)});
        idle_.notify_all();
    }
}

}  // namespace platform
