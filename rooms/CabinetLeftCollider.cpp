#include "rooms/CabinetLeftCollider.h"

#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"

namespace game {

namespace {
// Characters are tagged "Player" in some rooms and by their kind in others; the
// character scripts tell them all.
bool isCharacter(const host::Object& o) {
    return o.tag == "Player" || o.getByClassName("PlayerSittingController") || o.getByClassName("PlayerController");
}
}  // namespace

void CabinetLeftCollider::onCollisionEnter(const host::Collision2D& collision) {
    host::Object* item = collision.gameObject();
    if (!item || isCharacter(*item)) return;
    item->setParent(object().parent(), true);
    item->setSiblingIndex(4);
    if (auto* body = item->get<host::Rigidbody2D>()) {
        body->gravityScale = 0;
        body->setVelocity({0, 0});
    }
    engine().log.info("Done");
}

}  // namespace game
