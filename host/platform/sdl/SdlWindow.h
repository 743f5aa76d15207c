#pragma once
// The desktop window: a resizable SDL window whose renderer draws the
// 1920x1080 picture straight into it, scaled to fit and centred (black bars),
// plus the window's input (SdlInput.h).
#include <string>

#include "host/platform/sdl/SdlInput.h"
#include "host/render/Display.h"

namespace host {

class Engine;

class SdlWindow : public Display {
public:
    struct Options {
        std::string title = "pretendplay";
        int width = 1280, height = 720;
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
    // window was closed or the game was asked to quit.
    bool pollEvents(Engine& engine);
    // Shows the picture drawn since beginPicture().
    void present();

    // Where the picture lies in the window now.
    Letterbox letterbox() const;
    // The display's refresh rate (60 when it does not say).
    int refreshRate() const;
    bool vsync() const { return vsync_; }

private:
    SDL_Window* window_ = nullptr;
    SdlInput input_;
    bool vsync_ = false;
    bool videoStarted_ = false;
};

}  // namespace host
