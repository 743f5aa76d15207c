// The colliders as the second layer of the pointer router (see PhysicsSystem.h).
#include "host/physics/PhysicsImpl.h"

#include "host/core/Camera.h"

namespace host {

PointerHit PhysicsSystem::hitAt(Vec2 screen) {
    Camera* camera = Camera::main();
    Collider2D* hit = physics::overlapPoint(screenToWorld(screen, camera, impl_->engine.input.screenSize));
    return hit ? PointerHit{hit->gameObject(), camera} : PointerHit{};
}

}  // namespace host
