#pragma once

#include <cstddef>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen, in pixels with the origin at the top-left corner, y downwards.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float x = 0.0f;
    float y = 0.0f;
};

// Hears every raw event a backend feeds the touch screen, as it arrives, so a host can record
// a session. It must not feed the touch screen itself.
class TouchListener {
public:
    virtual ~TouchListener() = default;
    virtual void OnDown(int id, float x, float y) = 0;
    virtual void OnMove(int id, float x, float y) = 0;
    virtual void OnUp(int id) = 0;
    virtual void OnScreenSize(int widthPixels, int heightPixels) = 0;
};

// The touches of the current frame. Backends (the window, scripts, tests) feed raw finger
// events at any time; BeginFrame turns them into one consistent sample per frame. A finger
// that goes down and up within one frame is still seen as Began in one frame and Ended in the
// next, so a quick tap is never lost.
class TouchScreen {
public:
    static constexpr int kMaxTouches = 10;

    TouchScreen(int widthPixels = 1080, int heightPixels = 1920);

    // A press or move at a position that is not a number is dropped: it says nothing about where
    // the finger is, and steering towards it would carry the car off into not-a-number too. A
    // finger far off the screen is kept as it is; its readers clamp.
    void Down(int id, float x, float y);
    void Move(int id, float x, float y);
    void Up(int id);
    void SetScreenSize(int widthPixels, int heightPixels);

    void BeginFrame();

    // One listener at most, owned by the host, outliving the touch screen or removed first
    // (null removes it).
    void SetListener(TouchListener* listener) { listener_ = listener; }

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& TouchAt(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    // The touch with this id this frame, or null.
    const Touch* FindTouch(int id) const;
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

private:
    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        int id;
        float x;
        float y;
    };

    Touch* FindMutable(int id);

    int width_;
    int height_;
    std::vector<Touch> touches_;
    std::vector<Event> queued_;
    TouchListener* listener_ = nullptr;
};

}  // namespace platform
