#pragma once
// The orthographic camera. Screen points are pixels with the origin at the
// bottom left of the screen; the camera shows 2 * orthographicSize world units
// from bottom to top.
#include "host/core/Component.h"
#include "host/core/Math.h"
#include "host/core/Reflection.h"

namespace host {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{1.0f, 0.957f, 0.878f, 1};  // cream
    int depth = 0;

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // Half the visible width and height in world units.
    Vec2 halfExtents() const;

    // The camera of the first active object tagged "MainCamera".
    static Camera* main();

    static void describe(ClassInfo<Camera>& c) {
        c.field("orthographicSize", &Camera::orthographicSize)
            .field("backgroundColor", &Camera::backgroundColor)
            .field("depth", &Camera::depth);
    }
};

// The world point under a screen point seen through `camera`; without a camera
// through the default view (orthographic size 5 around the origin). The host's
// one conversion: pointer events, UI hits and collider picking all use it.
Vec2 screenToWorld(Vec2 screen, const Camera* camera, Vec2 screenSize);

// Registers the components of host/core.
void registerCoreClasses(ClassRegistry& registry);

}  // namespace host
