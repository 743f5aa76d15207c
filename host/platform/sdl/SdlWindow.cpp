/*
 * Opens an SDL window with a renderer, hands that renderer to the Display base, and turns window
 * events into engine input. After open() succeeds, a frame runs through pollEvents(),
 * beginPicture(), the drawing and present(). Two letterboxes are kept apart: pictureArea()
 * measures the renderer's output for drawing, and letterbox() measures the window in the units
 * that input positions use. Full-screen key presses are merely noted in a flag, which the caller
 * collects before calling setFullscreen().
 */
#include "host/platform/sdl/SdlWindow.h"

#include <cstdlib>

#include "host/core/Assets.h"
#include "host/core/Engine.h"

namespace host {

SdlWindow::~SdlWindow() {
    // Read before detach(), because the renderer still has to be destroyed afterwards. The checks
    // below also cover an open() that stopped partway, which leaves its cleanup to this
    // destructor.
    SDL_Renderer* r = renderer();
    detach();  // textures before their renderer
    if (r) SDL_DestroyRenderer(r);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const Options& options, std::string& error) {
    // Touches are fingers and the mouse is the mouse: no emulation either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL looks at this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The window class docks match with the desktop entry: X11's WM_CLASS and Wayland's app id.
    // SDL reads them from the environment when the video starts; one set by the user wins.
    if (!options.windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    // The buffer must hold four bytes a pixel, 16384 for a 64x64 icon, or SDL would read past its
    // end. Widening to size_t before multiplying avoids int overflow. An unusable icon is skipped
    // and the window still opens.
    if (const Texture* icon = options.icon; icon && icon->rgba && icon->width > 0 && icon->height > 0 &&
                                            icon->rgba->size() >= size_t(icon->width) * size_t(icon->height) * 4) {
        // The surface borrows the icon's pixels and SDL copies them when setting the icon, so the
        // surface can be freed right after.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->rgba->data(), icon->width, icon->height, 32,
                                                                  icon->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    SDL_Renderer* r = SDL_CreateRenderer(
        window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer the game still runs on the software one, for which vsync is
    // not requested.
    if (!r) r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    // Asks what the renderer really got, since a request for vsync may not be met.
    vsync_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    attach(r);
    return true;
}

void SdlWindow::beginPicture() {
    // The bars beside the picture are black; the picture clears its own area.
    SDL_Renderer* r = renderer();
    // A clip rectangle left from earlier drawing would otherwise still cut off what is drawn next.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
}

Letterbox SdlWindow::pictureArea() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer(), &w, &h) != 0) return {};
    return Letterbox::fit(w, h);
}

Letterbox SdlWindow::letterbox() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(w, h);
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed index lookup is negative and falls back to display 0. SDL gives a rate of 0 when it
    // is unknown, which ends in the 60 below.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool SdlWindow::pollEvents(Engine& engine) {
    bool keepOpen = true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Letterbox box = Letterbox::fit(w, h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_RENDER_DEVICE_RESET) {
            // Every texture of the renderer is gone: upload again from scratch.
            textures().clear();
            continue;
        }
        // Measured again in the middle of the queue, so that later events in the same batch are
        // mapped with the new size. The event itself still goes on to the input.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GetWindowSize(window_, &w, &h);
            box = Letterbox::fit(w, h);
        }
        // Key repeats are left out, so holding F11 asks for one switch and does not flicker
        // between modes.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            SDL_Keycode key = e.key.keysym.sym;
            Uint16 mod = e.key.keysym.mod;
            if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT))) {
                fullscreenToggle_ = true;
                continue;
            }
            if (key == SDLK_q && (mod & KMOD_CTRL)) {
                // The loop goes on after a quit request, so the queue is emptied and the fingers
                // are fed before false is returned.
                keepOpen = false;
                continue;
            }
        }
        if (!input_.handle(e, box, {float(w), float(h)}, engine)) keepOpen = false;
    }
    // Runs after the whole queue is read and counts as the frame's one feed, so pollEvents()
    // belongs once before each frame.
    input_.feed(engine);
    return keepOpen;
}

void SdlWindow::setFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::fullscreen() const {
    // The desktop mode's flag spans more than one bit and shares one with plain full screen, so
    // the whole mask is compared.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// With a vsync renderer this call can wait for the display, which then paces the caller's loop.
void SdlWindow::present() { SDL_RenderPresent(renderer()); }

}  // namespace host
