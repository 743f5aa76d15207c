#pragma once
// The Painter on an SDL renderer: world units through an orthographic view
// onto the picture's pixels, textured triangles with SDL_RenderGeometry,
// clips with the renderer's clip rectangle (the picture's area the outermost). Textured rectangles aligned with
// their texture are copies of a texture rectangle (SDL_RenderCopyF/ExF).
#include <vector>

#include "host/core/Draw.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace host {

class AssetCatalog;
class Log;
class TextureCache;

// The part of the world a picture shows.
struct View {
    Vec2 center;
    Vec2 halfExtents{5.0f * 16 / 9, 5};  // world units
    int width = 1920, height = 1080;     // pixels
    int x = 0, y = 0;                    // where the picture's top left lies in the output
    Vec2 toPixels(Vec2 world) const {
        return {float(x) + (world.x - center.x) / halfExtents.x * 0.5f * float(width) + 0.5f * float(width),
                float(y) + 0.5f * float(height) - (world.y - center.y) / halfExtents.y * 0.5f * float(height)};
    }
};

class SdlPainter : public Painter {
public:
    SdlPainter(SDL_Renderer* renderer, TextureCache& textures, View view, const AssetCatalog* assets, Log* log);
    ~SdlPainter() override;

    void triangles(const AssetRef<Texture>& texture, std::span<const Vertex> vertices, Color color) override;
    void pushClip(Rect world) override;
    void popClip() override;

private:
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    void applyClip();
    // A textured rectangle whose sides run along the texture's rows and
    // columns, drawn as a copy of a texture rectangle (no per-triangle work
    // in the renderer); false when it is not one.
    bool copyQuad(SDL_Texture* sdl, std::span<const Vertex> vertices, SDL_Color tint);
    SDL_Renderer* renderer_;
    TextureCache& textures_;
    View view_;
    const AssetCatalog* assets_;
    Log* log_;
    std::vector<PixelRect> clips_;
};

}  // namespace host
