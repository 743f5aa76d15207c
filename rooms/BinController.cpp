/*
 * Takes a tagged item into the bin and clears it away later. onTriggerEnter makes the item a child
 * of the bin, and Dealy restarts the animator 0.1 seconds afterwards.
 */
#include "rooms/BinController.h"

#include "characters/DragAndDropOrlo.h"
#include "host/anim/Animator.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"

namespace game {

void BinController::onTriggerEnter(host::Collider2D& other) {
    host::Object& item = other.object();
    if (item.tag != "BinItem" && item.tag != "Eatable3Parts") return;
    DragAndDropOrlo::letGo(item);
    if (auto* body = item.get<host::Rigidbody2D>()) engine().destroy(body);
    if (auto* box = item.get<host::BoxCollider2D>()) box->setEnabled(false);
    item.name = "cokeBottle";
    item.setParent(gameObject(), true);
    invoke("Dealy", 0.1f);
}

void BinController::Dealy() {
    if (auto* animator = object().get<host::Animator>()) {
        // Rebinding first lets the animator start over for each new item.
        animator->rebind();
        animator->setEnabled(true);
    }
}

void BinController::BinItemsDestroy() {
    // Every child goes, including an item that came in after the clip began.
    for (auto& child : object().children()) engine().destroy(child.get());
}

void BinController::describe(host::ClassInfo<BinController>& c) {
    c.method("Dealy", &BinController::Dealy).method("BinItemsDestroy", &BinController::BinItemsDestroy);
}

}  // namespace game
