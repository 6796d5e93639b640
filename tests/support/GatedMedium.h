#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/StorageMedium.h"

namespace testing_support {

// A storage medium in memory whose replacements wait at a gate the test opens and closes, so a
// test can hold a background write in progress while it hands over more. Every member may be
// called from any thread. It starts empty, with the gate open.
class GatedMedium : public platform::StorageMedium {
public:
    platform::StoredBytes Read(Generation, std::size_t) override {
        return {platform::ReadOutcome::Missing, {}, {}};
    }

    [[nodiscard]] std::string Replace(std::string_view bytes) override {
        std::unique_lock<std::mutex> lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        if (!failure_.empty()) {
            return failure_;
        }
        written_.emplace_back(bytes);
        return {};
    }

    SetAsideResult SetAside(Generation) override { return {{}, "nothing to set aside"}; }
    [[nodiscard]] std::string RestorePrevious() override { return "nothing to restore"; }
    const std::string& Name() const override { return name_; }

    // Replacements started from now on wait until Open.
    void Close() {
        Set([this] { open_ = false; });
    }
    void Open() {
        Set([this] { open_ = true; });
    }
    // Later replacements fail with problem, or work again when it is empty.
    void FailWith(std::string problem) {
        Set([&] { failure_ = std::move(problem); });
    }

    // Blocks until `count` replacements have started in all, waiting or not.
    void WaitForStarted(int count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= count; });
    }
    int Started() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return started_;
    }
    // Every content that replaced the current one, oldest first.
    std::vector<std::string> Written() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return written_;
    }

private:
    template <typename Change>
    void Set(Change change) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            change();
        }
        changed_.notify_all();
    }

    const std::string name_ = "gated medium";
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int started_ = 0;
    std::string failure_;
    std::vector<std::string> written_;
};

}  // namespace testing_support
