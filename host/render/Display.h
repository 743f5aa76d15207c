#pragma once
// Somewhere the 1920x1080 picture is drawn: an SDL renderer and the textures
// uploaded to it. A window (host/platform/sdl) and the offscreen picture used
// for screenshots and captures are displays.
#include <memory>

#include "host/render/Letterbox.h"
#include "host/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace host {

class Display {
public:
    virtual ~Display() = default;
    SDL_Renderer* renderer() const { return renderer_; }
    TextureCache& textures() { return *textures_; }
    // Makes the renderer draw into the picture (called before each picture).
    virtual void beginPicture() {}
    // Where the picture lies in the renderer's output, in output pixels: a
    // window draws it at the window's size, each of its pixels once a layer.
    virtual Letterbox pictureArea() const { return {}; }

protected:
    // The cache's textures must go before the renderer does.
    void attach(SDL_Renderer* renderer) {
        renderer_ = renderer;
        textures_ = std::make_unique<TextureCache>(renderer);
    }
    void detach() {
        textures_.reset();
        renderer_ = nullptr;
    }

private:
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
};

// A picture in memory, drawn by SDL's software renderer: needs no display and
// no SDL_Init.
class OffscreenDisplay : public Display {
public:
    OffscreenDisplay();
    ~OffscreenDisplay() override;
    OffscreenDisplay(const OffscreenDisplay&) = delete;
    OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;

    bool ok() const { return renderer() != nullptr; }
    // The picture's pixels: 1920x1080, RGBA rows from the top, alpha 255.
    std::shared_ptr<Texture> readPixels() const;

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace host
