#pragma once
// The game in a desktop window: each frame reads the window's input, runs one
// engine frame of the wall-clock time since the last one and shows the
// picture, at the display's rate.
#include <cstdint>
#include <string>

#include "host/platform/sdl/SdlWindow.h"

union SDL_Event;

namespace host {
class RenderSystem;
}

namespace app {

class Game;

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when SDL's video cannot start on a real display (it would fall
    // back to an offscreen or dummy driver): the window would show nothing.
    static bool displayAvailable();
    static constexpr const char* kNoDisplay = "no display: use --headless, or run under xvfb-run";
    // The full-screen choice (int, 1 full screen), kept for the next start.
    static constexpr const char* kFullscreenPref = "Fullscreen";

    // Opens the window ("pretendplay", 1280x720, resizable; full screen with
    // --fullscreen or when chosen before), with the game's icon and the window
    // class of its desktop entry, and lets the game's render system draw into
    // it. Open it after Game::boot.
    bool open(Game& game, std::string& error);
    // One frame. False once the window was closed or the game asked to quit.
    bool frame();
    // A scripted frame: the window's events are read (the scenario's fingers
    // replace the mouse), the engine runs one 1/60 s frame and the picture shows.
    void pumpEvents();
    void present();

    // Frames until the window closes, the game quits or `seconds` of wall
    // clock pass (when not negative). Returns the exit status.
    int run(double seconds);
    // Every frame counts exactly 1/60 s (a recorded session replays frame by frame).
    bool fixedSteps = false;

private:
    // Pauses the game's sound while the window is unfocused or minimised.
    static int watchFocus(void* self, SDL_Event* event);
    Game* game_ = nullptr;
    bool focused_ = true, minimised_ = false;
    host::RenderSystem* render_ = nullptr;
    host::SdlWindow window_;
    uint64_t lastTick_ = 0;
    double frameSeconds_ = 1.0 / 60.0;
};

}  // namespace app
