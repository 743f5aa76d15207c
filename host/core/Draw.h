#pragma once
// What the renderer asks of components that draw. A component that draws
// implements Drawable; the renderer visits active objects in draw order (see
// DrawOrder.h) and calls draw() with a Painter that works in world units.
#include <span>
#include <vector>

#include "host/core/Assets.h"
#include "host/core/Math.h"

namespace host {

struct Vertex {
    Vec2 position;  // world units
    Vec2 uv;        // 0..1 across the texture
};

class Painter {
public:
    virtual ~Painter() = default;
    // Triangles (three vertices each) of `texture` (none: plain colour) tinted by `color`.
    virtual void triangles(const AssetRef<Texture>& texture, std::span<const Vertex> vertices, Color color) = 0;
    // Clipping to a world rectangle; nested clips intersect.
    virtual void pushClip(Rect world) = 0;
    virtual void popClip() = 0;

    // A rectangle of the texture (`source` in pixels) drawn as a quad around
    // `center` with `size` world units, rotated by `degrees`.
    void quad(const AssetRef<Texture>& texture, Rect source, Vec2 center, Vec2 size, float degrees, Color color);
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void draw(Painter& painter) const = 0;
    // The picture files this component draws, so they can be made ready
    // before it is first drawn (while a loading screen runs).
    virtual void pictures(std::vector<AssetRef<Texture>>& out) const { (void)out; }
};

}  // namespace host
