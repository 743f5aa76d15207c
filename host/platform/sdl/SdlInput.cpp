/*
 * Turns SDL events into a list of held fingers plus a back key state, and hands the fingers to the
 * engine once per frame. handle only updates the list, while feed passes on a snapshot and marks
 * what has been seen. That mark decides whether a release can take effect at once or must wait
 * until a frame has seen the press.
 */
#include "host/platform/sdl/SdlInput.h"

#include <algorithm>

#include "host/core/Engine.h"

namespace host {

// Skips released fingers, so a second quick tap from the same source becomes a new finger. The
// pointer holds only until fingers_ changes.
SdlInput::Finger* SdlInput::find(SDL_FingerID source) {
    for (auto& f : fingers_)
        if (f.source == source && !f.released) return &f;
    return nullptr;
}

void SdlInput::down(SDL_FingerID source, Vec2 position) {
    // A second down without an up between them only moves the finger, so a source never holds two
    // at once.
    if (Finger* f = find(source)) {
        f->position = position;
        return;
    }
    // With ids 0 and 2 in use the new finger gets 1. A released finger still waiting for its frame
    // keeps its id taken.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({source, id, position});
}

void SdlInput::move(SDL_FingerID source, Vec2 position) {
    if (Finger* f = find(source)) f->position = position;
}

void SdlInput::up(SDL_FingerID source) {
    Finger* f = find(source);
    if (!f) return;
    // A finger already fed can go now, since its absence from the next feed is the release.
    if (f->fed)
        std::erase_if(fingers_, [f](const Finger& x) { return &x == f; });
    else
        f->released = true;  // no frame has seen it yet: keep it for one
}

bool SdlInput::handle(const SDL_Event& e, const Letterbox& box, Vec2 windowSize, Engine& engine) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A button let go outside the window never reports its release.
                if (find(kMouse)) up(kMouse);
                engine.input.feedFocus(false);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.input.feedFocus(true);
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                down(kMouse, box.toScreen({float(e.button.x), float(e.button.y)}));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) move(kMouse, box.toScreen({float(e.motion.x), float(e.motion.y)}));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) up(kMouse);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives touch positions as fractions of the window: 0.5 across a 1280 wide window
            // is pixel 640, the unit the letterbox expects.
            Vec2 p = box.toScreen({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
            if (e.type == SDL_FINGERDOWN)
                down(e.tfinger.fingerId, p);
            else if (e.type == SDL_FINGERMOTION)
                move(e.tfinger.fingerId, p);
            else
                up(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Scancode s = e.key.keysym.scancode;
            if (s != SDL_SCANCODE_ESCAPE && s != SDL_SCANCODE_AC_BACK) return true;
            // Key repeats are ignored, or holding the key would keep clearing backFed_ and look
            // like new presses.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                backDown_ = true;
                backFed_ = false;
                engine.input.setBackHeld(true);
            } else if (e.type == SDL_KEYUP && backDown_) {
                backDown_ = false;
                engine.input.setBackHeld(false);
                // backFed_ is still false only when no feed came since the key went down, so no
                // frame saw the held state.
                if (!backFed_) engine.input.pressBack();  // down and up between two frames
            }
            return true;
        }
        default: return true;
    }
}

void SdlInput::feed(Engine& engine) {
    std::vector<std::pair<int, Vec2>> now;
    for (auto& f : fingers_) {
        now.emplace_back(f.id, f.position);
        f.fed = true;
    }
    engine.input.setFingers(std::move(now));
    // Must follow the snapshot: a released finger is passed on this once and is missing from the
    // next list.
    std::erase_if(fingers_, [](const Finger& f) { return f.released; });
    backFed_ = true;
}

}  // namespace host
