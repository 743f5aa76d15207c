/*
 * Compares the fingers fed for this frame with the last frame's to derive touch phases and pointer
 * edges, and does likewise for the back key. Fed fingers stay in force until replaced, while a
 * one-shot back press and the focus changes are used up.
 */
#include "host/core/Input.h"

#include <algorithm>

namespace host {

void Input::beginFrame() {
    auto fingers = pendingFingers_;
    if (!multiTouchEnabled && fingers.size() > 1) fingers.resize(1);

    touches_.clear();
    for (auto& [id, pos] : fingers) {
        auto prev =
            std::find_if(lastFingers_.begin(), lastFingers_.end(), [id = id](auto& f) { return f.first == id; });
        Touch t;
        t.fingerId = id;
        t.position = pos;
        if (prev == lastFingers_.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = pos - prev->second;
            t.phase = (t.deltaPosition == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches_.push_back(t);
    }
    for (auto& [id, pos] : lastFingers_) {
        bool still = std::any_of(fingers.begin(), fingers.end(), [id = id](auto& f) { return f.first == id; });
        if (!still) touches_.push_back(Touch{id, pos, {}, TouchPhase::Ended});
    }

    bool wasHeld = !lastFingers_.empty();
    pointerHeld_ = !fingers.empty();
    pointerPressed_ = pointerHeld_ && !wasHeld;
    pointerReleased_ = !pointerHeld_ && wasHeld;
    // Not updated once the last finger lifts, so the release frame still reads the last held
    // position.
    if (pointerHeld_) pointerPosition_ = fingers.front().second;

    lastFingers_ = std::move(fingers);
    bool held = pendingBackHeld_;
    // Runs before the new press is tested: pressBack() in two successive frames keeps the key
    // held, with no second press edge.
    if (releaseBackNext_) {
        held = false;
        releaseBackNext_ = false;
    }
    if (pendingBack_) {
        held = true;
        pendingBack_ = false;
        releaseBackNext_ = true;
    }
    backPressed_ = held && !backHeld_;
    backReleased_ = !held && backHeld_;
    backHeld_ = held;

    focusChanges_ = std::move(pendingFocus_);
    pendingFocus_.clear();
}

}  // namespace host
