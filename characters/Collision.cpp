/*
 * Sets the gravity scale of a touching body to 0, for triggers and solid contacts alike.
 */
#include "characters/Collision.h"

#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"

namespace game {

namespace {
void stopFalling(host::Object* o) {
    if (!o) return;
    if (auto* body = o->get<host::Rigidbody2D>()) body->gravityScale = 0;
}
}  // namespace

void Collision::onTriggerEnter(host::Collider2D& other) {
    // The collider may sit on a different object from its body, so the body's object comes first.
    host::Rigidbody2D* body = other.attachedRigidbody();
    stopFalling(body ? &body->object() : &other.object());
}

void Collision::onCollisionEnter(const host::Collision2D& collision) { stopFalling(collision.gameObject()); }

}  // namespace game
