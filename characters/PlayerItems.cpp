/*
 * On a press, puts a copy of the item in its place under "Body" and switches off the glasses of
 * both poses, reached through the face controller that onStart took from the grandparent.
 */
#include "characters/PlayerItems.h"

#include "characters/PlayerEatingController.h"
#include "host/ui/Image.h"
#include "kit/ScriptKit.h"

namespace game {

void PlayerItems::onStart() {
    // Without a grandparent that carries a PlayerEatingController, pec stays empty.
    host::Object* parent = object().parent();
    host::Object* grandParent = parent ? parent->parent() : nullptr;
    pec.reset(grandParent ? grandParent->get<PlayerEatingController>() : nullptr);
}

void PlayerItems::onPointerDown(const host::PointerEvent&) {
    engine().log.info("MouseDown : Hello");
    host::Object* body = object().parent();
    if (!body || body->name != "Body") return;
    engine().log.info("MouseDown : Generate");
    // Read before the copy joins the body: if the pressed item is at 2, the copy takes 2 and the
    // item becomes 3.
    int place = object().siblingIndex();
    host::Object* copy = engine().instantiate(object(), body);
    tempObj.reset(copy);
    copy->localPosition = object().localPosition;
    copy->setSiblingIndex(place);  // the pressed item moves one place later, above the copy
    PlayerEatingController& face = need(pec, "pec");
    need(face.GlassesSit, "pec.GlassesSit").object().setActive(false);
    need(face.GlassesStand, "pec.GlassesStand").object().setActive(false);
    engine().log.info("Generate Obj Name : " + copy->name);
}

void PlayerItems::describe(host::ClassInfo<PlayerItems>& c) {
    c.field("pec", &PlayerItems::pec).field("tempObj", &PlayerItems::tempObj);
}

}  // namespace game
