#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/StorageMedium.h"

namespace platform {

// A storage medium held in memory: the test double of the store's medium, and a way to run the
// store's whole load path on bytes made up by a test or a fuzzer. Its fields are open so a test
// can plant, damage and inspect each generation.
class MemoryMedium : public StorageMedium {
public:
    explicit MemoryMedium(std::string name = "memory") : name_(std::move(name)) {}

    StoredBytes Read(Generation generation, std::size_t maxBytes) override {
        const std::optional<std::string>& held = Held(generation);
        if (!held) {
            return {ReadOutcome::Missing, {}, {}};
        }
        if (held->size() > maxBytes) {
            return {ReadOutcome::TooLarge, {}, name_ + " is larger than the limit"};
        }
        return {ReadOutcome::Read, *held, {}};
    }

    [[nodiscard]] std::string Replace(std::string_view bytes) override {
        ++replacements;
        if (!failReplacing.empty()) {
            return failReplacing;
        }
        if (current) {
            previous = std::move(current);
        }
        current = std::string(bytes);
        return {};
    }

    SetAsideResult SetAside(Generation generation) override {
        std::optional<std::string>& held = Held(generation);
        setAside = std::move(held);
        held.reset();
        return {name_ + " (set aside)", {}};
    }

    [[nodiscard]] std::string RestorePrevious() override {
        current = previous;
        return {};
    }

    const std::string& Name() const override { return name_; }

    std::optional<std::string> current;
    std::optional<std::string> previous;
    // The last generation set aside.
    std::optional<std::string> setAside;
    // When not empty, every replacement fails with this problem and changes nothing.
    std::string failReplacing;
    // Replacements asked for, failed ones included.
    int replacements = 0;

private:
    std::optional<std::string>& Held(Generation generation) {
        return generation == Generation::Current ? current : previous;
    }

    std::string name_;
};

}  // namespace platform
