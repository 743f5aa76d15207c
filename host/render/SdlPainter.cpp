/*
 * Converts world-space triangles to pixels and draws them at once through the SDL renderer. Clips
 * form a stack whose entries are already cut to the ones below, so the top alone decides what
 * shows: applyClip() passes it to SDL, and triangles() skips drawing when it is empty.
 */
#include "host/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/render/TextureCache.h"

namespace host {

namespace {
// Rounds to nearest after clamping: 0.5 gives 128, and 1.7 gives 255.
Uint8 byteOf(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, TextureCache& textures, View view, const AssetCatalog* assets, Log* log)
    : renderer_(renderer), textures_(textures), view_(view), assets_(assets), log_(log) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Leaves the renderer unclipped even if a pushClip() was not matched by a popClip().
SdlPainter::~SdlPainter() { SDL_RenderSetClipRect(renderer_, nullptr); }

void SdlPainter::triangles(const AssetRef<Texture>& texture, std::span<const Vertex> vertices, Color color) {
    if (vertices.size() < 3 || color.a <= 0) return;
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        if (c.x1 <= c.x0 || c.y1 <= c.y0) return;  // clipped away entirely
    }
    SDL_Texture* sdl = nullptr;
    if (texture) {
        sdl = textures_.get(texture, assets_, log_);
        if (!sdl) return;  // a picture that cannot be drawn is left out, not shown as a blank
    }
    SDL_Color tint{byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a)};
    // Leftover vertices that make no whole triangle are dropped: 8 become 6.
    size_t n = vertices.size() - vertices.size() % 3;
    std::vector<SDL_Vertex> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = view_.toPixels(v.position);
        out.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, tint, SDL_FPoint{v.uv.x, v.uv.y}});
    }
    SDL_RenderGeometry(renderer_, sdl, out.data(), int(out.size()), nullptr, 0);
}

void SdlPainter::pushClip(Rect world) {
    // World y points up and pixel y down, so the corners swap vertically; min and max put them
    // back in order.
    Vec2 a = view_.toPixels({world.x, world.y}), b = view_.toPixels({world.x + world.w, world.y + world.h});
    PixelRect r{int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))),
                int(std::lround(std::max(a.x, b.x))), int(std::lround(std::max(a.y, b.y)))};
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        // Clips that do not overlap give reversed edges, such as 0..100 with 150..200 giving
        // 150..100, which counts as empty.
        r = {std::max(r.x0, o.x0), std::max(r.y0, o.y0), std::min(r.x1, o.x1), std::min(r.y1, o.y1)};
    }
    clips_.push_back(r);
    applyClip();
}

void SdlPainter::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlPainter::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    // SDL keeps its previous rectangle here, so the test in triangles() is what hides the drawing.
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;  // nothing is drawn while it is empty
    SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace host
