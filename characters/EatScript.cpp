/*
 * Turns a press into a world point, passes it to the bite mask and only then tells the
 * subscribers, so they already find `offset` updated.
 */
#include "characters/EatScript.h"

#include "host/core/Camera.h"
#include "host/core/PointerEvent.h"
#include "kit/ScriptKit.h"

namespace game {

void EatScript::onPointerDown(const host::PointerEvent& e) {
    host::Camera& camera = need(host::Camera::main(), "main camera");
    offset = camera.screenToWorldPoint({e.screenPosition.x, e.screenPosition.y, screenPoint.z});
    // Goes to the FinalScene this object created for itself; the depth in z is dropped.
    need(fsScript.get(), "fsScript").AddMask(offset.x, offset.y);
    engine().input.cursorVisible = false;
    ActionDownEvent.invoke();
}

// `fsScript` is not listed here, as each instance builds its own.
void EatScript::describe(host::ClassInfo<EatScript>& c) {
    c.field("screenPoint", &EatScript::screenPoint)
        .field("offset", &EatScript::offset)
        .field("ActionDownEvent", &EatScript::ActionDownEvent)
        .field("ActionMoveEvent", &EatScript::ActionMoveEvent)
        .field("ActionUpEvent", &EatScript::ActionUpEvent)
        .field("i", &EatScript::i);
}

}  // namespace game
