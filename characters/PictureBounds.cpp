/*
 * Measures the camera's view and an object's extent as world rectangles, and shifts the object so
 * that it fits the view.
 */
#include "characters/PictureBounds.h"

#include <algorithm>

#include "host/core/Camera.h"
#include "host/core/Object.h"
#include "host/physics/Collider2D.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

namespace {

// The smallest rectangle around both. Spans 0 to 2 and 5 to 6 on one axis join to 0 to 6, gap
// included.
host::Rect joined(const host::Rect& a, const host::Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far to move [lo, lo + size] to bring it inside [viewLo, viewLo + viewSize].
float shiftInto(float lo, float size, float viewLo, float viewSize) {
    // Too large to fit, so the centres are aligned: lo 0 and size 10 in a view from -4 to 4 give
    // -5, and the object then spans -5 to 5.
    if (size >= viewSize) return viewLo + viewSize / 2 - (lo + size / 2);
    if (lo < viewLo) return viewLo - lo;
    // Past the far edge: lo 4 and size 3 in a view from -5 to 5 give 5 - 7 = -2.
    if (lo + size > viewLo + viewSize) return viewLo + viewSize - (lo + size);
    return 0;
}

}  // namespace

host::Rect pictureRect() {
    host::Camera& camera = need(host::Camera::main(), "main camera");
    host::Vec3 c = camera.object().position();
    host::Vec2 half = camera.halfExtents();
    return {c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y};
}

// Starts from the object's own rect, so the result is usable even with no enabled image below it.
host::Rect drawnExtent(const host::Object& o) {
    host::Rect r = o.worldRect();
    for (auto* image : o.getAllInChildren<host::Image>())
        if (image->enabled()) r = joined(r, image->object().worldRect());
    return r;
}

host::Rect extent(const host::Object& o) {
    host::Rect r = drawnExtent(o);
    if (auto* box = o.get<host::BoxCollider2D>(); box && box->enabled()) r = joined(r, box->bounds());
    return r;
}

void keepInPicture(host::Object& o) {
    host::Rect view = pictureRect(), r = extent(o);
    float dx = shiftInto(r.x, r.w, view.x, view.w), dy = shiftInto(r.y, r.h, view.y, view.h);
    if (dx != 0 || dy != 0) o.translate({dx, dy, 0});
}

}  // namespace game
