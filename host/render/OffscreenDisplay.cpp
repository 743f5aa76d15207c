/*
 * Keeps a picture-sized RGBA surface in memory with a software renderer drawing into it, and
 * copies its pixels out as a texture. If the surface cannot be made, no renderer is attached and
 * readPixels() returns a texture without pixels.
 */
#include <SDL.h>

#include <cstring>

#include "host/render/Display.h"
#include "host/render/Letterbox.h"

namespace host {

OffscreenDisplay::OffscreenDisplay() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kPictureWidth, kPictureHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_)) attach(r);
}

OffscreenDisplay::~OffscreenDisplay() {
    // Fetched before detach() so it can still be destroyed after it; the surface goes last because
    // the renderer draws into it.
    SDL_Renderer* r = renderer();
    detach();
    if (r) SDL_DestroyRenderer(r);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> OffscreenDisplay::readPixels() const {
    auto t = std::make_shared<Texture>();
    if (!surface_) return t;
    t->width = surface_->w;
    t->height = surface_->h;
    t->rgba = std::make_shared<std::vector<unsigned char>>(size_t(t->width) * size_t(t->height) * 4);
    SDL_LockSurface(surface_);
    for (int y = 0; y < t->height; ++y)
        std::memcpy(t->rgba->data() + size_t(y) * size_t(t->width) * 4,
                    static_cast<const unsigned char*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch),
                    size_t(t->width) * 4);
    SDL_UnlockSurface(surface_);
    // Sets bytes 3, 7, 11 and so on, the alphas, to opaque.
    for (size_t i = 3; i < t->rgba->size(); i += 4) (*t->rgba)[i] = 255;
    t->version = 1;
    return t;
}

}  // namespace host
