#include "host/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "host/core/Object.h"

namespace host {

namespace {
Rect join(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The allowed move along one axis: content [c0, c0 + cs], viewport [v0, v0 + vs].
float clampAxis(float delta, float c0, float cs, float v0, float vs) {
    if (cs <= vs) return 0;
    float lo = (v0 + vs) - (c0 + cs);  // the content's far edge may not pass the viewport's
    float hi = v0 - c0;                // nor its near edge
    return std::clamp(delta, lo, hi);
}
}  // namespace

Rect ScrollRect::contentBounds() const {
    Object* c = content.get();
    if (!c) return {};
    bool have = false;
    Rect r;
    auto add = [&](const Object& o) {
        Rect w = o.worldRect();
        r = have ? join(r, w) : w;
        have = true;
    };
    if (c->hasRect) add(*c);
    for (auto& child : c->children())
        if (child->activeSelf() && child->hasRect) add(*child);
    return r;
}

Vec2 ScrollRect::scrollBy(Vec2 d) {
    Object* c = content.get();
    if (!c) return {};
    Rect cb = contentBounds(), vb = viewportBounds();
    Vec2 move{horizontal ? clampAxis(d.x, cb.x, cb.w, vb.x, vb.w) : 0.0f,
              vertical ? clampAxis(d.y, cb.y, cb.h, vb.y, vb.h) : 0.0f};
    if (move.x != 0 || move.y != 0) c->setPosition(c->position() + Vec3{move.x, move.y, 0});
    return move;
}

void ScrollRect::beginDrag() {
    dragging_ = true;
    velocity = {};
}

void ScrollRect::drag(Vec2 d, float dt) {
    Vec2 moved = scrollBy(d);
    if (dt > 0) {
        // Smoothed finger speed, for the glide after the release.
        Vec2 now = moved / dt;
        float k = std::min(1.0f, 10.0f * dt);
        velocity = velocity + (now - velocity) * k;
    }
}

void ScrollRect::endDrag() {
    dragging_ = false;
    if (!inertia) velocity = {};
}

void ScrollRect::glide(float dt) {
    if (dragging_) return;
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    if (inertia && dt > 0 && (velocity.x != 0 || velocity.y != 0)) {
        Vec2 want = velocity * dt;
        Vec2 moved = scrollBy(want);
        // Stop along an axis that hit its bound.
        if (std::fabs(moved.x - want.x) > 1e-6f) velocity.x = 0;
        if (std::fabs(moved.y - want.y) > 1e-6f) velocity.y = 0;
        velocity = velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (velocity.length() < 1e-3f) velocity = {};
    }
    // Bring content that ended up out of bounds (children removed) back in.
    scrollBy({});
}

}  // namespace host
