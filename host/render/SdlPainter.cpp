#include "host/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/render/TextureCache.h"

namespace host {

namespace {
Uint8 byteOf(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool same(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y;
}

// A texture coordinate that lands on a whole texel edge (within a thousandth of a texel).
bool wholeTexel(float uv, int size, int& texel) {
    float t = uv * float(size);
    texel = int(std::lround(t));
    return std::fabs(t - float(texel)) < 1e-3f && texel >= 0 && texel <= size;
}

// Angles in (-180, 180].
float normalDegrees(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

bool SdlPainter::copyQuad(SDL_Texture* sdl, std::span<const Vertex> v, SDL_Color tint) {
    // Two triangles tl, tr, br, tl, br, bl of one rectangle (Painter::quad and
    // the components' quads): corners a b c d around it.
    if (v.size() != 6 || !same(v[3], v[0]) || !same(v[4], v[2])) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(sdl, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
    const Vertex *a = &v[0], *b = &v[1], *c = &v[2], *d = &v[5];
    // The texture's rows and columns must run along the rectangle's sides:
    // a->b changes only u and a->d only v (or the other way round).
    auto flat = [](float x) { return std::fabs(x) < 1e-6f; };
    if (flat(b->uv.x - a->uv.x) && flat(d->uv.y - a->uv.y)) std::swap(b, d);
    if (!flat(b->uv.y - a->uv.y) || !flat(d->uv.x - a->uv.x)) return false;
    float du = b->uv.x - a->uv.x, dv = d->uv.y - a->uv.y;
    if (flat(du) || flat(dv)) return false;
    int sx0, sx1, sy0, sy1;
    if (!wholeTexel(std::min(a->uv.x, b->uv.x), tw, sx0) || !wholeTexel(std::max(a->uv.x, b->uv.x), tw, sx1) ||
        !wholeTexel(std::min(a->uv.y, d->uv.y), th, sy0) || !wholeTexel(std::max(a->uv.y, d->uv.y), th, sy1))
        return false;
    Vec2 pa = view_.toPixels(a->position), pb = view_.toPixels(b->position), pc = view_.toPixels(c->position),
         pd = view_.toPixels(d->position);
    Vec2 e1 = pb - pa, e2 = pd - pa;
    float w = std::sqrt(e1.x * e1.x + e1.y * e1.y), h = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    if (w <= 0 || h <= 0) return false;
    // A rectangle: opposite corners share a centre and the sides are square.
    Vec2 mid = (pa + pc) * 0.5f, mid2 = (pb + pd) * 0.5f;
    if (std::fabs(mid.x - mid2.x) > 0.01f || std::fabs(mid.y - mid2.y) > 0.01f) return false;
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > 1e-4f * w * h) return false;
    // The directions in which the texture's columns and rows grow on the screen (y down).
    Vec2 ex = du > 0 ? e1 : e1 * -1.0f, ey = dv > 0 ? e2 : e2 * -1.0f;
    float angle = std::atan2(ex.y, ex.x) / kDegToRad;
    // SDL turns the texture's rows a quarter clockwise from its columns; the
    // other hand is a mirror.
    int flip = ex.x * ey.y - ex.y * ey.x > 0 ? SDL_FLIP_NONE : SDL_FLIP_VERTICAL;
    angle = normalDegrees(angle);
    // Mirrored both ways is half a turn: take the smaller turn.
    if (std::fabs(angle) > 90.0f) {
        angle = normalDegrees(angle + 180.0f);
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    if (std::fabs(angle) < 1e-3f) angle = 0;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    if (src.w <= 0 || src.h <= 0) return false;
    SDL_FRect dst{mid.x - w / 2, mid.y - h / 2, w, h};
    SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl, tint.a);
    if (angle == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, sdl, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, sdl, &src, &dst, double(angle), nullptr, SDL_RendererFlip(flip));
    return true;
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, TextureCache& textures, View view, const AssetCatalog* assets, Log* log)
    : renderer_(renderer), textures_(textures), view_(view), assets_(assets), log_(log) {
    // The picture's own area is the outermost clip (the output may be larger).
    clips_.push_back({view_.x, view_.y, view_.x + view_.width, view_.y + view_.height});
    applyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Leaves the renderer unclipped even if a pushClip() was not matched by a popClip().
SdlPainter::~SdlPainter() { SDL_RenderSetClipRect(renderer_, nullptr); }

void SdlPainter::triangles(const AssetRef<Texture>& texture, std::span<const Vertex> vertices, Color color) {
    if (vertices.size() < 3 || color.a <= 0) return;
    // What lies wholly outside the picture or the clip is not drawn.
    const PixelRect& area = clips_.back();
    if (area.x1 <= area.x0 || area.y1 <= area.y0) return;  // clipped away entirely
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vertex& v : vertices) {
        Vec2 p = view_.toPixels(v.position);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (x1 <= float(area.x0) || x0 >= float(area.x1) || y1 <= float(area.y0) || y0 >= float(area.y1)) return;
    if (x1 <= x0 || y1 <= y0) return;  // no area
    SDL_Texture* sdl = nullptr;
    if (texture) {
        sdl = textures_.get(texture, assets_, log_);
        if (!sdl) return;  // a picture that cannot be drawn is left out, not shown as a blank
    }
    SDL_Color tint{byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a)};
    if (tint.a == 0) return;
    if (sdl) {
        // An opaque picture drawn untinted covers what is below: nothing to blend.
        bool cover = tint.a == 255 && TextureCache::opaque(sdl);
        SDL_SetTextureBlendMode(sdl, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (copyQuad(sdl, vertices, tint)) return;
        // Geometry takes its tint from the vertices alone.
        SDL_SetTextureColorMod(sdl, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdl, 255);
    }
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
    Vec2 a = view_.toPixels({world.x, world.y}), b = view_.toPixels({world.x + world.w, world.y + world.h});
    PixelRect r{int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))),
                int(std::lround(std::max(a.x, b.x))), int(std::lround(std::max(a.y, b.y)))};
    const PixelRect& o = clips_.back();
    r = {std::max(r.x0, o.x0), std::max(r.y0, o.y0), std::min(r.x1, o.x1), std::min(r.y1, o.y1)};
    clips_.push_back(r);
    applyClip();
}

void SdlPainter::popClip() {
    if (clips_.size() > 1) clips_.pop_back();  // the picture's area stays
    applyClip();
}

void SdlPainter::applyClip() {
    const PixelRect& c = clips_.back();
    if (c.x1 <= c.x0 || c.y1 <= c.y0) return;  // nothing is drawn while it is empty
    SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace host
