#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The live components of one kind, kept by the world so that a per-frame pass over them (the
// host's sound polling and particle step) visits just those instead of walking every object.
// A component joins when it is created and leaves when it is destroyed. It keeps its slot for
// its whole life; a freed slot is reused by a later component under a new serial, so a reader
// that keeps its own state per slot can tell a newcomer from the component it knew. Adding
// allocates only when the list grows past its largest size so far.
template <class T>
class ComponentRegistry {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    struct Slot {
        // Null while the slot is free.
        T* component = nullptr;
        // Never 0 for a component, and different for every component a slot ever held.
        uint32_t serial = 0;
    };

    uint32_t Add(T& component) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[index] = {&component, ++lastSerial_};
        return index;
    }
    void Remove(uint32_t index) {
        if (index < slots_.size() && slots_[index].component) {
            slots_[index].component = nullptr;
            free_.push_back(index);
        }
    }

    // Indexed by slot, free slots included.
    const std::vector<Slot>& Slots() const { return slots_; }

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint32_t lastSerial_ = 0;
};

}  // namespace platform
