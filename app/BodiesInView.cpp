#include "app/BodiesInView.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "host/core/Camera.h"
#include "host/core/Engine.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/ui/Image.h"

namespace app {

namespace {

constexpr float kResting = 0.05f;  // world units per second

host::Rect joined(const host::Rect& a, const host::Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A character shows all of itself: its rect and every image it shows. A
// loose item counts by its solid shape (its picture may have a transparent
// margin around it, which may lie over the edge where the item rests against
// a wall).
host::Rect extent(const host::Object& o) {
    bool character = o.getByClassName("PlayerSittingController") || o.getByClassName("PlayerController");
    if (character) {
        host::Rect r = o.worldRect();
        for (auto* image : o.getAllInChildren<host::Image>())
            if (image->enabled()) r = joined(r, image->object().worldRect());
        return r;
    }
    std::optional<host::Rect> r;
    for (auto* c : o.getAllInChildren<host::BoxCollider2D>())
        if (c->enabled()) r = r ? joined(*r, c->bounds()) : c->bounds();
    return r ? *r : o.worldRect();
}

std::string show(const host::Rect& r) {
    std::ostringstream out;
    out << "[" << r.x << "," << r.y << " .. " << r.x + r.w << "," << r.y + r.h << "]";
    return out.str();
}

}  // namespace

std::string bodyOutOfView(host::Engine& engine) {
    host::Camera* camera = host::Camera::main();
    if (!camera) return "no main camera";
    host::Vec3 c = camera->object().position();
    host::Vec2 half = camera->halfExtents();
    // Two reference pixels of slack: what a stack of items settling under the
    // physics' overlap allowance may show beyond the edge.
    float slack = 2 * 2 * half.y / 1080.0f;
    host::Rect view{c.x - half.x - slack, c.y - half.y - slack, 2 * (half.x + slack), 2 * (half.y + slack)};
    for (host::Rigidbody2D* rb : engine.findObjectsOfType<host::Rigidbody2D>()) {
        // Bodies without gravity (the icons of a scrolling strip, a seated
        // character) are held where they are and may lie outside.
        if (rb->bodyType != host::RigidbodyType2D::Dynamic || !rb->simulated || rb->gravityScale == 0) continue;
        host::Object& o = rb->object();
        host::Vec3 p = o.position();
        if (!view.contains({p.x, p.y}))
            return o.path() + " with its centre at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                   " outside the picture " + show(view);
        if (rb->velocity.length() > kResting) continue;
        host::Rect r = extent(o);
        bool inside = r.x >= view.x && r.y >= view.y && r.x + r.w <= view.x + view.w && r.y + r.h <= view.y + view.h;
        if (!inside) return o.path() + " resting at " + show(r) + ", out of the picture " + show(view);
    }
    return {};
}

}  // namespace app
