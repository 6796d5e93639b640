#include "platform/BackgroundWriter.h"

#include <utility>

namespace platform {
namespace {

// The browser build links no thread library: starting a thread there would abort.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

}  // namespace

BackgroundWriter::BackgroundWriter(StorageMedium& medium) : medium_(medium) {
    if (kHasThreads) {
        thread_ = std::thread([this] { Run(); });
    }
}

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BackgroundWriter::Hand(uint64_t snapshot, std::string bytes) {
    if (!kHasThreads) {
        std::string problem = medium_.Replace(bytes);
        finished_.push_back({snapshot, std::move(problem)});
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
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

void BackgroundWriter::Run() {
    std::string bytes;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return waiting_ || closing_; });
        if (!waiting_) {
            return;
        }
        const uint64_t snapshot = *waiting_;
        waiting_.reset();
        bytes.swap(waitingBytes_);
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
