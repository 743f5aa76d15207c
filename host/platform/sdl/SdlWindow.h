#pragma once
// The desktop window: a resizable SDL window whose renderer draws the
// 1920x1080 picture straight into it, scaled to fit and centred (black bars),
// plus the window's input (SdlInput.h).
#include <string>

#include "host/platform/sdl/SdlInput.h"
#include "host/render/Display.h"

namespace host {

class Engine;
struct Texture;

class SdlWindow : public Display {
public:
    struct Options {
        std::string title = "pretendplay";
        int width = 1280, height = 720;
        // The window class docks match with the desktop entry (X11 WM_CLASS, Wayland app id).
        std::string windowClass;
        // The window's icon: RGBA8 pixels, row by row from the top (none: the system's).
        const Texture* icon = nullptr;
        bool fullscreen = false;
    };

    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL's video and opens the window. False with `error`.
    bool open(const Options& options, std::string& error);
    bool isOpen() const { return window_ != nullptr; }

    void beginPicture() override;
    Letterbox pictureArea() const override;
    // Reads the waiting events into the engine's input. False once the
    // window was closed or Ctrl+Q was pressed. F11 and Alt+Enter ask for a
    // full-screen switch (takeFullscreenToggle).
    bool pollEvents(Engine& engine);
    // Shows the picture drawn since beginPicture().
    void present();

    // Where the picture lies in the window now.
    Letterbox letterbox() const;
    // The display's refresh rate (60 when it does not say).
    int refreshRate() const;
    bool vsync() const { return vsync_; }

    // Full screen on the window's display (at the desktop's resolution), or back to a window.
    void setFullscreen(bool on);
    bool fullscreen() const;
    // True once after F11 or Alt+Enter was pressed since the last call.
    bool takeFullscreenToggle() {
        bool asked = fullscreenToggle_;
        fullscreenToggle_ = false;
        return asked;
    }

private:
    SDL_Window* window_ = nullptr;
    SdlInput input_;
    bool vsync_ = false;
    bool videoStarted_ = false;
    bool fullscreenToggle_ = false;
};

}  // namespace host
