/*
 * Builds the triangles that show a sprite over the object's rect, whole or filled in part.
 * drawContent first shrinks the drawn area if the aspect must be kept, then picks the shape in
 * 0..1 coordinates of that area. Position and texture coordinates come from the same point, so a
 * partial fill cuts the picture off instead of squeezing it.
 */
#include "host/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/core/Object.h"

namespace host {

std::span<const char* const> enumNames(ImageType) {
    static const char* const names[] = {"Simple", "Filled"};
    return names;
}

std::span<const char* const> enumNames(FillMethod) {
    static const char* const names[] = {"Horizontal", "Vertical", "Radial360"};
    return names;
}

// NaN needs its own case because clamp would let it through.
void Image::setFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

void Image::setNativeSize() {
    if (!sprite) return;
    object().hasRect = true;
    object().rectSize = {sprite->area.w, sprite->area.h};
}

namespace {

// Maps points of the drawn area (0..1 across the rect, y up) to the sprite's
// texture coordinates (0..1, v down).
struct UvMap {
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    Vec2 at(Vec2 n) const { return {u0 + n.x * du, v0 + (1 - n.y) * dv}; }
};

// A sprite at x 64, 32 wide, in a texture 256 wide gives u0 = 0.25 and du = 0.125. Without a
// usable texture the default map covers 0..1.
UvMap uvMapOf(const Sprite* s) {
    if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) return {};
    float tw = float(s->texture->width), th = float(s->texture->height);
    return {s->area.x / tw, s->area.y / th, s->area.w / tw, s->area.h / th};
}

// The point where a ray from the centre at `degrees` leaves the unit square.
Vec2 squareEdge(float degrees) {
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    // Stretches the direction until its longer component is 0.5: 0 degrees gives (1, 0.5), 45
    // degrees the corner (1, 1).
    float k = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * k, 0.5f + s * k};
}

}  // namespace

void Image::drawContent(Painter& painter) const {
    Color col = tint();
    if (col.a <= 0) return;
    const Sprite* s = sprite.get();
    AssetRef<Texture> tex = s ? s->texture : nullptr;
    UvMap uv = uvMapOf(s);

    // The drawn area inside the rect, 0..1 (smaller than the rect to keep the aspect).
    Vec2 lo{0, 0}, hi{1, 1};
    Vec2 size = object().rectSize;
    if (preserveAspect && s && s->area.w > 0 && s->area.h > 0 && size.x > 0 && size.y > 0) {
        // A 2:1 sprite in a square rect gets h = 0.5, so it spans y from 0.25 to 0.75.
        float spriteAspect = s->area.w / s->area.h, rectAspect = size.x / size.y;
        if (spriteAspect > rectAspect) {
            float h = rectAspect / spriteAspect;
            lo.y = (1 - h) / 2, hi.y = lo.y + h;
        } else {
            float w = spriteAspect / rectAspect;
            lo.x = (1 - w) / 2, hi.x = lo.x + w;
        }
    }
    auto vertex = [&](Vec2 n) { return vertexAt({lo.x + n.x * (hi.x - lo.x), lo.y + n.y * (hi.y - lo.y)}, uv.at(n)); };
    auto quad = [&](Vec2 a, Vec2 b) {
        const Vertex v[6] = {vertex({a.x, b.y}), vertex(b),          vertex({b.x, a.y}),
                             vertex({a.x, b.y}), vertex({b.x, a.y}), vertex(a)};
        painter.triangles(tex, v, col);
    };

    float f = std::clamp(std::isnan(fillAmount) ? 0.0f : fillAmount, 0.0f, 1.0f);
    // A full fill is a plain quad for every method, so the radial sweep below stays under 360
    // degrees.
    if (type == ImageType::Simple || f >= 1) return quad({0, 0}, {1, 1});
    if (f <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) return quad({1 - f, 0}, {1, 1});
            return quad({0, 0}, {f, 1});
        case FillMethod::Vertical:
            if (fillOrigin == 1) return quad({0, 1 - f}, {1, 1});
            return quad({0, 0}, {1, f});
        case FillMethod::Radial360: {
            // Bottom, right, top and left, with angles counted counterclockwise from the right;
            // other origins clamp to the nearest.
            static const float kOriginAngle[] = {-90, 0, 90, 180};
            float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
            float sweep = (fillClockwise ? -360.0f : 360.0f) * f;
            // The fan's rim: the start, the corners passed on the way, the end.
            std::vector<Vec2> rim{squareEdge(start)};
            float dir = sweep < 0 ? -1.0f : 1.0f;
            // Corners lie at 45 + 90 i degrees; walk them from the start in the sweep direction.
            float first = dir < 0 ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                                  : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
            if (first == start) first += dir * 90.0f;
            // Corners must be on the rim or the triangles would cut them off. Half a fill
            // clockwise from the bottom runs from -90 to -270 and adds -135 and -225. An end
            // exactly on a corner is left to the next line, so it is not added twice.
            for (float a = first; dir * (start + sweep - a) > 0; a += dir * 90.0f) rim.push_back(squareEdge(a));
            rim.push_back(squareEdge(start + sweep));
            std::vector<Vertex> v;
            // Neighbouring rim points form a triangle with the centre, so four points give three
            // triangles.
            for (size_t i = 0; i + 1 < rim.size(); ++i) {
                v.push_back(vertex({0.5f, 0.5f}));
                v.push_back(vertex(rim[i]));
                v.push_back(vertex(rim[i + 1]));
            }
            painter.triangles(tex, v, col);
            return;
        }
    }
}

}  // namespace host
