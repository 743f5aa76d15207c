#include "rooms/FrigItemColliderController.h"

#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "kit/ScriptKit.h"

namespace game {

// The shelf becomes the item's parent; the item stops and no longer falls.
void FrigItemColliderController::keep(host::Object& item) {
    item.setParent(gameObject(), true);
    if (auto* body = item.get<host::Rigidbody2D>()) {
        body->gravityScale = 0;
        body->setVelocity({0, 0});
    }
}

// A child who bumps into a shelf stays a child: only things are kept.
void FrigItemColliderController::onCollisionEnter(const host::Collision2D& collision) {
    host::Object* other = collision.gameObject();
    if (other && !scriptOn(*other, names::PlayerSittingController) && !scriptOn(*other, names::PlayerController))
        keep(*other);
}

void FrigItemColliderController::onTriggerEnter(host::Collider2D& other) {
    if (other.object().tag == "CanEat") keep(other.object());
}

}  // namespace game
