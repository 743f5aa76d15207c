/*
 * Works out where a graphic lies in the world, whether it shows and which clips cut it. Drawing
 * and hit testing both use clipRects, so a point outside a scroll view's viewport is neither drawn
 * nor hit. draw wraps the derived class's drawContent in those clips.
 */
#include "host/ui/Graphic.h"

#include <cmath>

#include "host/core/Engine.h"
#include "host/ui/Canvas.h"
#include "host/ui/ScrollRect.h"

namespace host {

Canvas* Graphic::canvas() const { return canvasOf(object()); }

bool Graphic::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* c = canvas();
    return !c || c->enabled();
}

Camera* Graphic::eventCamera() const {
    if (Canvas* c = canvas()) return c->camera();
    Engine* e = object().engine();
    Object* o = e ? e->findWithTag("MainCamera") : nullptr;
    return o ? o->get<Camera>() : nullptr;
}

Vec2 Graphic::rectPoint(Vec2 n) const {
    const Object& o = object();
    Vec2 size = o.rectSize;
    // Measured from the pivot: with pivot 0.5 and width 200, n.x = 1 gives local x = 100.
    Vec3 local{(n.x - o.pivot.x) * size.x, (n.y - o.pivot.y) * size.y, 0};
    return o.transformPoint(local).xy();
}

namespace {
// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to
// b.
float cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
}  // namespace

bool Graphic::contains(Vec2 world) const {
    Vec2 q[4] = {rectPoint({0, 0}), rectPoint({1, 0}), rectPoint({1, 1}), rectPoint({0, 1})};
    float area = cross(q[0], q[1], q[2]) + cross(q[0], q[2], q[3]);
    if (std::fabs(area) < 1e-12f) return false;  // a rect scaled to nothing
    float sign = area > 0 ? 1.0f : -1.0f;        // a negative scale mirrors the corners
    // The point is inside when it lies on the same side of all four edges; a point on an edge
    // counts as inside.
    for (int i = 0; i < 4; ++i)
        if (sign * cross(q[i], q[(i + 1) % 4], world) < 0) return false;
    for (const Rect& clip : clipRects())
        if (!clip.contains(world)) return false;
    return true;
}

std::vector<Rect> Graphic::clipRects() const {
    std::vector<Rect> out;
    for (const Object* a = object().parent(); a; a = a->parent())
        for (auto* scroll : a->getAll<ScrollRect>()) {
            if (!scroll->isActiveAndEnabled()) continue;
            Object* content = scroll->content.get();
            // A scroll view clips only what lies under its content, so a scrollbar beside the
            // content stays unclipped by it.
            if (content && object().isChildOf(content)) out.push_back(scroll->viewportObject().worldRect());
        }
    return out;
}

Color Graphic::tint() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
}

void Graphic::draw(Painter& painter) const {
    if (!isVisible()) return;
    auto clips = clipRects();
    for (const Rect& r : clips) painter.pushClip(r);
    drawContent(painter);
    for (size_t i = 0; i < clips.size(); ++i) painter.popClip();
}

}  // namespace host
