// The colliders as the second layer of the pointer router (see PhysicsSystem.h).
#include "host/physics/PhysicsImpl.h"

#include "host/core/Camera.h"

namespace host {

PointerHit PhysicsSystem::hitAt(Vec2 screen, const Object* ignoring) {
    Camera* camera = Camera::main();
    for (Collider2D* c : physics::overlapPointAll(screenToWorld(screen, camera, impl_->engine.input.screenSize)))
        if (!ignoring || !c->object().isChildOf(ignoring)) return PointerHit{c->gameObject(), camera};
    return {};
}

}  // namespace host
