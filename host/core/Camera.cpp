/*
 * Converts between screen pixels and world points for an orthographic camera, whose view width
 * follows from its height and the screen's aspect ratio.
 */
#include "host/core/Camera.h"

#include "host/core/Engine.h"

namespace host {

Vec2 Camera::halfExtents() const {
    Vec2 screen = engine().input.screenSize;
    // Without a screen height 16:9 is assumed: size 5 gives a half width of about 8.89.
    float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
    return {orthographicSize * aspect, orthographicSize};
}

Vec2 screenToWorld(Vec2 screen, const Camera* camera, Vec2 size) {
    // A screen without area gives no scale, so the point comes back unconverted.
    if (size.x <= 0 || size.y <= 0) return screen;
    float hy = camera ? camera->orthographicSize : 5.0f;
    float hx = hy * (size.x / size.y);
    Vec2 c = camera ? camera->object().position().xy() : Vec2{};
    // Pixels map to -1..1 across the screen: of 1600, pixel 800 hits the centre and 1600 the right
    // edge.
    return {c.x + (screen.x / size.x * 2.0f - 1.0f) * hx, c.y + (screen.y / size.y * 2.0f - 1.0f) * hy};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec2 w = screenToWorld(screen.xy(), this, engine().input.screenSize);
    return {w.x, w.y, object().position().z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 size = engine().input.screenSize;
    Vec2 half = halfExtents();
    Vec3 c = object().position();
    float x = ((world.x - c.x) / half.x + 1.0f) * 0.5f * size.x;
    float y = ((world.y - c.y) / half.y + 1.0f) * 0.5f * size.y;
    return {x, y, world.z - c.z};
}

Camera* Camera::main() {
    Object* o = host::engine().findWithTag("MainCamera");
    return o ? o->get<Camera>() : nullptr;
}

void registerCoreClasses(ClassRegistry& registry) { registry.add<Camera>("Camera"); }

}  // namespace host
