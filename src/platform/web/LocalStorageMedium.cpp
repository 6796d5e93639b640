#include "platform/web/LocalStorageMedium.h"

#include <utility>

#include "platform/NumberText.h"

extern "C" {
// From WebStorage.js. Length gives an item's size in bytes, -1 for no such item and -2 when
// the storage cannot be used; Read copies it out; Write and Copy return 0, or 1 for a full
// storage and 2 for one that cannot be used; Copy puts an item under another key too, and
// with removeSource only there.
int BrStorageLength(const char* key);
void BrStorageRead(const char* key, char* out, int length);
int BrStorageWrite(const char* key, const char* bytes, int length);
int BrStorageCopy(const char* from, const char* to, int removeSource);
}

namespace platform::web {
namespace {

constexpr int kMissing = -1;
constexpr int kFull = 1;

std::string Problem(const std::string& name, int code) {
    return name + (code == kFull ? ": the browser's storage for this site is full"
                                 : ": the browser does not let this page keep data (a private "
                                   "window, or site data turned off)");
}

}  // namespace

LocalStorageMedium::LocalStorageMedium(std::string key)
    : key_(std::move(key)),
      previousKey_(key_ + ".prev"),
      name_("the browser's local storage, item " + key_) {}

StoredBytes LocalStorageMedium::Read(Generation generation, std::size_t maxBytes) {
    const std::string& key = KeyOf(generation);
    const int length = BrStorageLength(key.c_str());
    StoredBytes out;
    if (length == kMissing) {
        out.outcome = ReadOutcome::Missing;
    } else if (length < 0) {
        out.outcome = ReadOutcome::Failed;
        out.problem = Problem(key, length);
    } else if (static_cast<std::size_t>(length) > maxBytes) {
        out.outcome = ReadOutcome::TooLarge;
        out.problem = key + " holds " + IntToText(length) + " bytes, more than a store may";
    } else {
        out.bytes.resize(static_cast<std::size_t>(length));
        BrStorageRead(key.c_str(), out.bytes.data(), length);
        out.outcome = ReadOutcome::Read;
    }
    return out;
}

std::string LocalStorageMedium::Replace(std::string_view bytes) {
    // The current item is copied to the previous one first: should the page die before the
    // second step, or the second step fail, both hold the old content and nothing is lost.
    if (BrStorageLength(key_.c_str()) >= 0) {
        const int copied = BrStorageCopy(key_.c_str(), previousKey_.c_str(), 0);
        if (copied != 0) {
            return Problem(previousKey_, copied);
        }
    }
    const int written = BrStorageWrite(key_.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return written == 0 ? std::string() : Problem(key_, written);
}

std::string LocalStorageMedium::RestorePrevious() {
    const int copied = BrStorageCopy(previousKey_.c_str(), key_.c_str(), 0);
    return copied == 0 ? std::string() : Problem(key_, copied);
}

StorageMedium::SetAsideResult LocalStorageMedium::SetAside(Generation generation) {
    const std::string& key = KeyOf(generation);
    for (int n = 1; n < 1000; ++n) {
        std::string destination = key + ".corrupt-" + IntToText(n);
        if (BrStorageLength(destination.c_str()) != kMissing) {
            continue;
        }
        const int moved = BrStorageCopy(key.c_str(), destination.c_str(), 1);
        if (moved != 0) {
            return {{}, Problem(destination, moved)};
        }
        return {std::move(destination), {}};
    }
    return {{}, key + ": too many set-aside items already"};
}

}  // namespace platform::web
