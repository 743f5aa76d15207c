/*
 * Expands a textured rectangle into two triangles and works out which of two objects is drawn on
 * top. The quad helper ends in the painter's own triangles call, so a painter needs no separate
 * quad support. Ranks are not cached: each comparison walks both objects up to their roots again.
 */
#include "host/core/Draw.h"

#include <cmath>

#include "host/core/DrawOrder.h"
#include "host/core/Engine.h"

namespace host {

void Painter::quad(const AssetRef<Texture>& texture, Rect source, Vec2 center, Vec2 size, float degrees, Color color) {
    float tw = texture && texture->width > 0 ? float(texture->width) : 1.0f;
    float th = texture && texture->height > 0 ? float(texture->height) : 1.0f;
    // With a 64 pixel wide texture, source x 32 and width 16 give u from 0.5 to 0.75; without a
    // texture the source is ignored.
    float u0 = texture ? source.x / tw : 0, u1 = texture ? (source.x + source.w) / tw : 1;
    float v0 = texture ? source.y / th : 0, v1 = texture ? (source.y + source.h) / th : 1;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    auto at = [&](float x, float y) { return Vec2{center.x + x * c - y * s, center.y + x * s + y * c}; };
    float hx = size.x / 2, hy = size.y / 2;
    // Texture rows run top to bottom; world y runs bottom to top.
    Vertex tl{at(-hx, hy), {u0, v0}}, tr{at(hx, hy), {u1, v0}}, bl{at(-hx, -hy), {u0, v1}}, br{at(hx, -hy), {u1, v1}};
    const Vertex v[6] = {tl, tr, br, tl, br, bl};
    triangles(texture, v, color);
}

bool DrawRank::operator<(const DrawRank& o) const {
    if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
    if (sceneRank != o.sceneRank) return sceneRank < o.sceneRank;
    return path < o.path;
}

DrawRank drawRank(const Object& o) {
    DrawRank r;
    bool haveOrder = false;
    std::vector<int> rev;
    const Object* cur = &o;
    for (; cur; cur = cur->parent()) {
        // The walk starts at the object itself, so the nearest group wins and groups further up
        // are ignored.
        if (!haveOrder)
            for (auto& c : cur->components())
                if (auto* g = dynamic_cast<const SortingGroup*>(c.get())) {
                    r.sortingOrder = g->sortingOrder();
                    haveOrder = true;
                    break;
                }
        rev.push_back(cur->siblingIndex());
        if (!cur->parent()) {
            Scene* s = cur->scene();
            Engine* e = cur->engine();
            r.sceneRank = (e && s == &e->persistentScene()) ? 1 : 0;
        }
    }
    // Indices were gathered leaf first; root first, the vector comparison puts {0} before {0, 2}
    // before {1}.
    r.path.assign(rev.rbegin(), rev.rend());
    return r;
}

bool drawnAbove(const Object& a, const Object& b) { return drawRank(b) < drawRank(a); }

}  // namespace host
