/*
 * Toggles both fridge doors together and makes the shelf colliders follow them. The state is read
 * from the open-door objects themselves, and DoorClicked passes the new state to
 * DoorColliderController.
 */
#include "rooms/DoorScript2.h"

#include "host/physics/Collider2D.h"
#include "kit/ScriptKit.h"
#include "shell/SoundManager.h"

namespace game {

namespace {
constexpr int kCabin = 10;

// Every shelf child and grandchild carries a box collider; the first one
// without ends the pass, as a missing component would.
host::BoxCollider2D& box(host::Object& o) {
    return need(o.get<host::BoxCollider2D>(), ("box collider of " + o.name).c_str());
}
}  // namespace

void DoorScript2::DoorClicked() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayObjectsSounds(kCabin);
    // All four door objects are fetched before any is switched, so a missing one doesn't leave the
    // doors half changed.
    host::Object& leftOpen = need(fridgeleftOpen, "fridgeleftOpen");
    host::Object& rightOpen = need(fridgerightOpen, "fridgerightOpen");
    host::Object& leftClose = need(fridgeleftClose, "fridgeleftClose");
    host::Object& rightClose = need(fridgerightClose, "fridgerightClose");
    // Both must show as open to count as open. If only one does, the tap opens the pair rather
    // than closing it.
    bool open = !(leftOpen.activeInHierarchy() && rightOpen.activeInHierarchy());
    leftOpen.setActive(open);
    rightOpen.setActive(open);
    leftClose.setActive(!open);
    rightClose.setActive(!open);
    DoorColliderController(open);
}

// Reaches exactly two levels below each shelf, so a collider nested deeper keeps its state. The
// shelf's own collider comes after those of its contents.
void DoorScript2::DoorColliderController(bool status) {
    for (auto& ref : fridgeShelfs) {
        host::Object& shelf = need(ref, "fridgeShelfs");
        for (auto& child : shelf.children()) {
            box(*child).setEnabled(status);
            for (auto& grandchild : child->children()) box(*grandchild).setEnabled(status);
        }
        box(shelf).setEnabled(status);
    }
}

void DoorScript2::describe(host::ClassInfo<DoorScript2>& c) {
    c.field("fridgeShelfs", &DoorScript2::fridgeShelfs)
        .field("fridgeleftOpen", &DoorScript2::fridgeleftOpen)
        .field("fridgerightOpen", &DoorScript2::fridgerightOpen)
        .field("fridgeleftClose", &DoorScript2::fridgeleftClose)
        .field("fridgerightClose", &DoorScript2::fridgerightClose)
        .method("DoorClicked", &DoorScript2::DoorClicked)
        .method("DoorColliderController", &DoorScript2::DoorColliderController);
}

}  // namespace game
