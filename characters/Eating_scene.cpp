/*
 * Handles a press, drag and release on a food. The press stores where the food stands, stamps a
 * copy of the "DepthMask" object under the pointer and hides the play-again button. The release
 * puts the food back at the stored spot. Each of the three handlers ends by raising its own event,
 * so subscribers run after the handler's own changes.
 */
#include "characters/Eating_scene.h"

#include <cstdio>

#include "host/core/Camera.h"
#include "host/core/PointerEvent.h"
#include "kit/ScriptKit.h"

namespace game {

// Static, so it holds the spot of the latest press, whichever instance took it.
host::Vec2 Eating_scene::setPosOnUP;
int Eating_scene::count = 0;

// The event has only screen x and y; the z of screenPoint supplies the depth that the camera
// conversion needs.
host::Vec3 Eating_scene::pointerWorld(const host::PointerEvent& e) const {
    host::Camera& camera = need(host::Camera::main(), "main camera");
    return camera.screenToWorldPoint({e.screenPosition.x, e.screenPosition.y, screenPoint.z});
}

void Eating_scene::onPointerDown(const host::PointerEvent& e) {
    host::Vec3 pointer = pointerWorld(e);
    host::Vec3 food = object().position();
    offset = food - pointer;
    setPosOnUP = {food.x, food.y};
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(pointer.x), double(pointer.y), double(pointer.z));
    engine().log.info(text);
    ++count;
    host::Object& mask = need(engine().find("DepthMask"), "scene object \"DepthMask\"");
    // Beside the template, so that a mark drawn by a canvas stays in it.
    host::Object* bite = engine().instantiate(mask, host::Vec3{pointer.x, pointer.y, 0}, mask.parent());
    bite->setRotationZ(0);
    need(engine().find("eat_again"), "scene object \"eat_again\"").localScale = {0, 0, 0};  // play-again button hides
    startRoutine(pause());
    ActionDownEvent.invoke();
}

void Eating_scene::onPointerDrag(const host::PointerEvent&) { ActionMoveEvent.invoke(); }

void Eating_scene::onPointerUp(const host::PointerEvent&) {
    engine().input.cursorVisible = true;
    // Only x and y come back; z becomes 0. A food pressed at (1, 2, 5) ends at (1, 2, 0).
    object().setPosition({setPosOnUP.x, setPosOnUP.y, 0});
    ActionUpEvent.invoke();
}

host::Routine Eating_scene::pause() { co_await host::Seconds(0.1f); }

void Eating_scene::describe(host::ClassInfo<Eating_scene>& c) {
    c.field("screenPoint", &Eating_scene::screenPoint)
        .field("offset", &Eating_scene::offset)
        .field("ActionDownEvent", &Eating_scene::ActionDownEvent)
        .field("ActionMoveEvent", &Eating_scene::ActionMoveEvent)
        .field("ActionUpEvent", &Eating_scene::ActionUpEvent)
        .field("myanim", &Eating_scene::myanim)
        .field("get", &Eating_scene::get);
}

}  // namespace game
