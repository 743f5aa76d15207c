/*
 * Turns a sprite into a textured quad in world space. One helper maps normalised corners to local
 * units, and both the bounds and the drawing send those corners through the object's transform, so
 * the two agree on where the sprite lies.
 */
#include "host/ui/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "host/core/Object.h"

namespace host {

// Needs a sprite, which both callers check first. With 200 x 100 pixels at 100 per unit and pivot
// (0.5, 0.5), corner (0, 0) becomes (-1, -0.5).
Vec2 SpriteRenderer::localCorner(Vec2 n) const {
    const Sprite& s = *sprite;
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    float w = s.area.w / ppu, h = s.area.h / ppu;
    return {(n.x - s.pivot.x) * w, (n.y - s.pivot.y) * h};
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {object().position().x, object().position().y, 0, 0};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 n : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec3 p = object().transformPoint(localCorner(n));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::draw(Painter& painter) const {
    if (!sprite || color.a <= 0) return;
    const Sprite& s = *sprite;
    const Texture* t = s.texture.get();
    float tw = t && t->width > 0 ? float(t->width) : 1, th = t && t->height > 0 ? float(t->height) : 1;
    float u0 = s.area.x / tw, u1 = (s.area.x + s.area.w) / tw;
    float v0 = s.area.y / th, v1 = (s.area.y + s.area.h) / th;  // v0 is the sprite's top row
    // Swapping texture coordinates mirrors the picture inside its quad; the corners, and so
    // bounds(), stay the same.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    auto v = [&](float nx, float ny) {
        return Vertex{object().transformPoint(localCorner({nx, ny})).xy(), {nx > 0 ? u1 : u0, ny > 0 ? v0 : v1}};
    };
    const Vertex quad[6] = {v(0, 1), v(1, 1), v(1, 0), v(0, 1), v(1, 0), v(0, 0)};
    painter.triangles(s.texture, quad, color);
}

}  // namespace host
