/*
 * Runs a booted game in an SDL window. open() ties the window to the game's render system, its
 * full-screen callback and SDL's event watch, and the destructor undoes those ties, so the game
 * must outlive this object. Each frame() measures the time passed, reads input, advances the game
 * and then presents; run() repeats that at the display's pace. Focus changes take a separate path,
 * through the event watch to the audio system.
 */
#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/Game.h"
#include "host/audio/AudioSystem.h"
#include "host/content/AssetCatalog.h"
#include "host/render/ImageCodec.h"
#include "host/render/RenderSystem.h"
#include "host/services/PrefStore.h"

namespace app {

// The watch and the callback both hold `this`, so they must go before the members do. `render_` is
// tested separately because a failed open() can leave it set with `game_` still null.
Window::~Window() {
    if (game_) {
        SDL_DelEventWatch(&Window::watchFocus, this);
        game_->application().onFullscreen = nullptr;
    }
    if (render_) render_->setDisplay(nullptr);
}

bool Window::displayAvailable() {
#ifdef __linux__
    // Without an X or Wayland display, and no driver asked for, there is nothing to try.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) return false;
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start on a driver that shows nothing, so success alone proves no display. The name
    // is compared before the subsystem, which owns it, is shut down.
    bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

// SDL calls this as an event is queued, without waiting for a poll, and ignores the return value
// of a watch.
int Window::watchFocus(void* self, SDL_Event* e) {
    auto* w = static_cast<Window*>(self);
    if (e->type != SDL_WINDOWEVENT) return 0;
    switch (e->window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: w->focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: w->focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: w->minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: w->minimised_ = false; break;
        default: return 0;
    }
    // Both flags count, so a window restored without focus stays muted until it gains focus.
    if (auto* audio = w->game_->engine().system<host::AudioSystem>())
        audio->setSuspended(!w->focused_ || w->minimised_);
    return 0;
}

bool Window::open(Game& game, std::string& error) {
    render_ = game.engine().system<host::RenderSystem>();
    if (!render_) {
        error = "the game has no render system to draw the window";
        return false;
    }
    host::Application& app = game.application();
    host::SdlWindow::Options options;
    options.windowClass = app.identifier;  // the desktop entry's name and StartupWMClass
    std::shared_ptr<host::Texture> icon;
    // The icon is optional: failing to load it logs a warning and the window opens without one.
    if (auto* assets = game.engine().service<host::AssetCatalog>()) {
        std::vector<unsigned char> bytes;
        std::string why;
        if (host::readFileBytes(assets->fullPath("art/icon/app_icon.png"), bytes, why))
            icon = host::decodeImage(bytes, why);
        if (!icon) game.engine().log.warning("Window: no icon: " + why);
    }
    options.icon = icon.get();
    options.fullscreen = game.options().fullscreen || host::prefs().getInt(kFullscreenPref, 0) == 1;
    if (!window_.open(options, error)) return false;
    // Set before the callback is installed, so starting with --fullscreen isn't saved as the
    // player's choice.
    app.setFullscreen(options.fullscreen);
    // The parents' corner and the keys switch it; the choice holds for the next start.
    app.onFullscreen = [this](bool on) {
        window_.setFullscreen(on);
        host::prefs().setInt(kFullscreenPref, on ? 1 : 0);
    };
    // watchFocus dereferences `game_`, so it must be set before the watch is added.
    game_ = &game;
    SDL_AddEventWatch(&Window::watchFocus, this);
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
    // A close request is held until the end, so the last frame still runs and shows.
    bool open = window_.pollEvents(game_->engine());
    // Going through the application keeps its state, the window and the saved choice in step.
    if (window_.takeFullscreenToggle()) game_->application().setFullscreen(!game_->application().fullscreen());
    game_->frame(dt);
    window_.present();
    return open && !game_->application().quitRequested();
}

void Window::pumpEvents() {
    window_.pollEvents(game_->engine());
    if (window_.takeFullscreenToggle()) game_->application().setFullscreen(!game_->application().fullscreen());
}

void Window::present() { window_.present(); }

// The limit is tested after a frame, so even 0 seconds runs one; a negative value means no limit.
int Window::run(double seconds) {
    uint64_t start = SDL_GetPerformanceCounter();
    double freq = double(SDL_GetPerformanceFrequency());
    while (frame()) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (seconds >= 0 && double(now - start) / freq >= seconds) break;
        // Wait out the rest of the display frame (with vsync the present has mostly done so).
        double used = double(now - lastTick_) / freq;
        double pace = fixedSteps ? 1.0 / 60.0 : frameSeconds_;  // fixed steps keep to 60 a second
        // At 60 Hz a frame lasts 16.67 ms; with 10 ms used, the 6.67 left is cut to a 6 ms delay.
        if (used < pace) SDL_Delay(uint32_t((pace - used) * 1000.0));
    }
    return 0;
}

}  // namespace app
