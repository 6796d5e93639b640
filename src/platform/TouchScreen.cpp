/*
 * Queues raw finger events as they arrive and replays them onto the list of current touches once
 * per frame. BeginFrame drops the touches that ended last frame, sets the rest to Stationary, then
 * applies events in order until one has to wait. That event and those behind it stay queued, for
 * all fingers, so order is kept. The listener hears events at once, before BeginFrame has sampled
 * them.
 */
#include "platform/TouchScreen.h"

#include <algorithm>
#include <cmath>

namespace platform {

TouchScreen::TouchScreen(int widthPixels, int heightPixels)
    : width_(widthPixels), height_(heightPixels) {
    touches_.reserve(kMaxTouches);
    queued_.reserve(64);
}

void TouchScreen::Down(int id, float x, float y) {
    if (std::isnan(x) || std::isnan(y)) {
        return;
    }
    queued_.push_back({EventKind::Down, id, x, y});
    if (listener_) {
        listener_->OnDown(id, x, y);
    }
}

void TouchScreen::Move(int id, float x, float y) {
    if (std::isnan(x) || std::isnan(y)) {
        return;
    }
    queued_.push_back({EventKind::Move, id, x, y});
    if (listener_) {
        listener_->OnMove(id, x, y);
    }
}

void TouchScreen::Up(int id) {
    queued_.push_back({EventKind::Up, id, 0.0f, 0.0f});
    if (listener_) {
        listener_->OnUp(id);
    }
}

void TouchScreen::SetScreenSize(int widthPixels, int heightPixels) {
    // The listener gets the size as reported, while the stored one is at least 1: 0 by 0 is kept
    // as 1 by 1.
    if (listener_) {
        listener_->OnScreenSize(widthPixels, heightPixels);
    }
    width_ = std::max(1, widthPixels);
    height_ = std::max(1, heightPixels);
}

const Touch* TouchScreen::FindTouch(int id) const {
    for (const Touch& t : touches_) {
        if (t.id == id) {
            return &t;
        }
    }
    return nullptr;
}

Touch* TouchScreen::FindMutable(int id) {
    return const_cast<Touch*>(static_cast<const TouchScreen*>(this)->FindTouch(id));
}

void TouchScreen::BeginFrame() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
    std::size_t consumed = 0;
    for (; consumed < queued_.size(); ++consumed) {
        const Event& e = queued_[consumed];
        Touch* touch = FindMutable(e.id);
        if (e.kind == EventKind::Down) {
            if (touch) {
                // A lost release: treat the new press as a fresh touch next frame.
                if (touch->phase == TouchPhase::Began) {
                    break;
                }
                // Also reached when an Up earlier in this pass ended the touch. The Down is not
                // consumed, so Down, Up, Down of one finger shows as Began, Ended, Began over
                // three frames.
                touch->phase = TouchPhase::Ended;
                break;
            }
            if (static_cast<int>(touches_.size()) >= kMaxTouches) {
                // A finger beyond the limit is dropped for good: its later moves and release find
                // no touch and are skipped.
                continue;
            }
            touches_.push_back({e.id, TouchPhase::Began, e.x, e.y});
        } else if (e.kind == EventKind::Move) {
            if (!touch || touch->phase == TouchPhase::Ended) {
                continue;
            }
            touch->x = e.x;
            touch->y = e.y;
            // A new touch that has already moved keeps Began, with the newer position, so readers
            // don't miss the press.
            if (touch->phase != TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
        } else {
            if (!touch) {
                continue;
            }
            if (touch->phase == TouchPhase::Began) {
                // Keep the release for the next frame so the press is seen first.
                break;
            }
            touch->phase = TouchPhase::Ended;
        }
    }
    // A break leaves its event at index consumed, outside the erased range, while skipped events
    // count as consumed.
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(consumed));
}

}  // namespace platform
