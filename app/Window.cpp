#include "app/Window.h"

#include <SDL.h>

#include <algorithm>

#include "app/Game.h"
#include "host/render/RenderSystem.h"

namespace app {

Window::~Window() {
    if (render_) render_->setDisplay(nullptr);
}

bool Window::open(Game& game, std::string& error) {
    render_ = game.engine().system<host::RenderSystem>();
    if (!render_) {
        error = "the game has no render system to draw the window";
        return false;
    }
    if (!window_.open({}, error)) return false;
    game_ = &game;
    render_->setDisplay(&window_);
    frameSeconds_ = 1.0 / double(window_.refreshRate());
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

bool Window::frame() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = double(now - lastTick_) / double(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    // The first frame, or one after a long stall (a dragged window), counts as one display frame.
    if (dt <= 0 || dt > 0.25) dt = frameSeconds_;
    if (fixedSteps) dt = 1.0 / 60.0;
    bool open = window_.pollEvents(game_->engine());
    game_->frame(dt);
    window_.present();
    return open && !game_->application().quitRequested();
}

void Window::pumpEvents() { window_.pollEvents(game_->engine()); }

void Window::present() { window_.present(); }

int Window::run(double seconds) {
    uint64_t start = SDL_GetPerformanceCounter();
    double freq = double(SDL_GetPerformanceFrequency());
    while (frame()) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (seconds >= 0 && double(now - start) / freq >= seconds) break;
        // Wait out the rest of the display frame (with vsync the present has mostly done so).
        double used = double(now - lastTick_) / freq;
        double pace = fixedSteps ? 1.0 / 60.0 : frameSeconds_;  // fixed steps keep to 60 a second
        if (used < pace) SDL_Delay(uint32_t((pace - used) * 1000.0));
    }
    return 0;
}

}  // namespace app
