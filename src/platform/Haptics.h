#pragma once

namespace platform {

enum class HapticPulse {
    Short,  // 25 ms
    Pop,    // 15 ms
};

constexpr int PulseMilliseconds(HapticPulse pulse) {
    return pulse == HapticPulse::Short ? 25 : 15;
}

// The device's vibration motor.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Pulse(HapticPulse pulse) = 0;
};

// Test double and headless stand-in: counts the pulses it was asked for.
class RecordingHaptics : public Haptics {
public:
    void Pulse(HapticPulse pulse) override {
        ++(pulse == HapticPulse::Short ? shortCount_ : popCount_);
    }
    int ShortCount() const { return shortCount_; }
    int PopCount() const { return popCount_; }

private:
    int shortCount_ = 0;
    int popCount_ = 0;
};

}  // namespace platform
