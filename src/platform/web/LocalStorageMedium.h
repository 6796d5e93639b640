#pragma once

#include <string>
#include <string_view>

#include "platform/StorageMedium.h"

namespace platform::web {

// The browser's storage medium: the page's local storage, which survives a reload, a closed
// tab and a restarted browser, and is written synchronously, so a write that fails (storage
// full, or turned off in a private window) is known at once. The current generation is the
// item at key, the previous one "<key>.prev"; an unusable one is moved to
// "<key>.corrupt-<n>". The bytes are kept one character each (local storage holds text only).
class LocalStorageMedium : public StorageMedium {
public:
    explicit LocalStorageMedium(std::string key);

    StoredBytes Read(Generation generation, std::size_t maxBytes) override;
    [[nodiscard]] std::string Replace(std::string_view bytes) override;
    SetAsideResult SetAside(Generation generation) override;
    [[nodiscard]] std::string RestorePrevious() override;
    const std::string& Name() const override { return name_; }

private:
    const std::string& KeyOf(Generation generation) const {
        return generation == Generation::Current ? key_ : previousKey_;
    }

    std::string key_;
    std::string previousKey_;
    std::string name_;
};

}  // namespace platform::web
