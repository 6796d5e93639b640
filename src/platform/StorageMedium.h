#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class ReadOutcome { Read, Missing, TooLarge, Failed };

struct StoredBytes {
    ReadOutcome outcome = ReadOutcome::Failed;
    // The whole content, only when outcome is Read.
    std::string bytes;
    // For a person: set for TooLarge and Failed.
    std::string problem;
};

// Where the preference store keeps its bytes: a file on a desktop, the browser's storage on the
// web. The host chooses one; the store owns the format and decides when to write.
//
// A medium holds two generations of one small blob: the current one and the one it replaced,
// kept so that a current generation damaged on the device costs at most the last change.
// Nothing here may block for long or wait on another process (a reader that never comes must
// not hang the launch). One thread at a time: the store's, or, while the store has one, its
// writer thread (BackgroundWriter), which then alone calls Replace. Problems come back as text
// naming the place and the system's reason, and nothing is printed here.
class StorageMedium {
public:
    enum class Generation { Current, Previous };

    virtual ~StorageMedium() = default;

    // The whole content of one generation, refusing anything larger than maxBytes. A generation
    // that was never written is Missing, not Failed.
    virtual StoredBytes Read(Generation generation, std::size_t maxBytes) = 0;

    // Makes bytes the current generation, atomically and durably: after a crash or power cut at
    // any moment, either the old or the new current generation reads back whole (or, only for a
    // crash in the middle of this call, no current one but the old as previous). The generation
    // it replaces becomes the previous one. Returns what went wrong, empty when it worked; on
    // failure the current generation keeps its old content.
    [[nodiscard]] virtual std::string Replace(std::string_view bytes) = 0;

    // Takes an unusable generation out of the way without destroying it, so a person can still
    // look at it and the next launch does not trip over it again. Returns where it went (for a
    // message), or sets problem.
    struct SetAsideResult {
        std::string destination;
        std::string problem;
    };
    virtual SetAsideResult SetAside(Generation generation) = 0;

    // Makes the previous generation the current one as well, after the current one was set
    // aside or found missing, so the next launch reads it without falling back again. Need not
    // be durable: if it is lost, the next launch falls back again. Returns what went wrong,
    // empty when it worked.
    [[nodiscard]] virtual std::string RestorePrevious() = 0;

    // What a person would look for: the file's path, or the browser storage's key.
    virtual const std::string& Name() const = 0;
};

}  // namespace platform
