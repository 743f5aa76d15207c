#pragma once
// Window events into the engine's input: the mouse is one finger while its
// left button is held, each SDL touch finger is a finger (ids are the smallest
// free numbers, 0 first, in the order they went down), Escape and the Android
// back key are the back key, focus changes go to Input::feedFocus (delivered in the next frame).
// Positions arrive in window pixels (origin top left) and become screen
// points of the 1920x1080 picture (origin bottom left) through the letterbox.
// A press and release that both happen between two frames still give the
// frame a press (the release follows in the next frame), so quick taps count.
#include <SDL.h>

#include <vector>

#include "host/core/Math.h"
#include "host/render/Letterbox.h"

namespace host {

class Engine;

class SdlInput {
public:
    // Handles one event. Returns false when the event asks the game to quit.
    bool handle(const SDL_Event& event, const Letterbox& box, Vec2 windowSize, Engine& engine);
    // Gives the engine this frame's fingers; call once before each frame.
    void feed(Engine& engine);
    int fingerCount() const { return int(fingers_.size()); }

private:
    static constexpr SDL_FingerID kMouse = -1;
    struct Finger {
        SDL_FingerID source;  // kMouse for the mouse
        int id;
        Vec2 position;
        bool fed = false;       // a frame has seen it down
        bool released = false;  // up, to be dropped after the frame that sees it
    };
    Finger* find(SDL_FingerID source);
    void down(SDL_FingerID source, Vec2 position);
    void move(SDL_FingerID source, Vec2 position);
    void up(SDL_FingerID source);

    std::vector<Finger> fingers_;
    bool backDown_ = false;
    bool backFed_ = false;
};

}  // namespace host
