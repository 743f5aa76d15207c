#pragma once
// The input model scripts read: touches with id, position and phase, the
// primary pointer (the mouse is one finger), the back key, the multi-touch
// switch and cursor visibility. Positions are screen pixels with the origin at
// the bottom left. A platform (window or scenario) feeds the raw state of each
// frame; phases are derived here.
#include <vector>

#include "host/core/Math.h"

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- what scripts read ---
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    const Touch* touch(int index) const {
        return index >= 0 && index < touchCount() ? &touches_[size_t(index)] : nullptr;
    }
    bool pointerHeld() const { return pointerHeld_; }        // primary button / first finger down
    bool pointerPressed() const { return pointerPressed_; }  // went down this frame
    bool pointerReleased() const { return pointerReleased_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool backPressed() const { return backPressed_; }    // back key went down this frame
    bool backReleased() const { return backReleased_; }  // back key came up this frame
    bool backHeld() const { return backHeld_; }
    bool anyKeyPressed() const { return backPressed_ || pointerPressed_; }

    bool multiTouchEnabled = true;
    // Set by the UI each frame: the primary pointer is over a UI graphic that
    // takes pointer events, so colliders below it do not get them.
    bool pointerOverUI = false;
    bool cursorVisible = true;

    Vec2 screenSize{1920, 1080};

    // --- what platforms feed ---
    // The fingers that are down now, by id and position. Call once per frame before step.
    void setFingers(std::vector<std::pair<int, Vec2>> fingers) { pendingFingers_ = std::move(fingers); }
    // The back key (Escape) is down or up from this frame on.
    void setBackHeld(bool held) { pendingBackHeld_ = held; }
    // A press this frame and the release in the next.
    void pressBack() { pendingBack_ = true; }
    // The application gained or lost focus; scripts hear of it in the next frame.
    void feedFocus(bool focused) { pendingFocus_.push_back(focused); }
    // The focus changes fed before this frame, oldest first.
    const std::vector<bool>& focusChanges() const { return focusChanges_; }

    // Turns the fed state into this frame's touches and pointer flags.
    void beginFrame();

private:
    std::vector<Touch> touches_;
    std::vector<std::pair<int, Vec2>> pendingFingers_;
    std::vector<std::pair<int, Vec2>> lastFingers_;
    std::vector<bool> pendingFocus_, focusChanges_;
    bool pendingBack_ = false;
    bool pendingBackHeld_ = false;
    bool releaseBackNext_ = false;
    bool backHeld_ = false, backPressed_ = false, backReleased_ = false;
    bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
    Vec2 pointerPosition_;
};

}  // namespace host
