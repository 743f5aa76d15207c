#include "characters/Drag.h"

#include "host/core/Camera.h"
#include "host/core/PointerEvent.h"
#include "shell/ScriptKit.h"

namespace game {

host::Vec3 Drag::world(host::Vec2 screen) const {
    host::Camera& camera = need(host::Camera::main(), "main camera");
    return camera.screenToWorldPoint({screen.x, screen.y, screenPoint.z});
}

void Drag::onPointerDown(const host::PointerEvent& e) {
    offset = object().position() - world(e.screenPosition);
    engine().input.cursorVisible = false;
    ActionDownEvent.invoke();
}

void Drag::onPointerDrag(const host::PointerEvent& e) {
    object().setPosition(world(e.screenPosition) + offset);
    ActionMoveEvent.invoke();
}

void Drag::onPointerUp(const host::PointerEvent&) {
    engine().input.cursorVisible = true;
    ActionUpEvent.invoke();
}

void Drag::describe(host::ClassInfo<Drag>& c) { describeCommon(c); }

// Only one touch is reported while a sideways drag or a stamp is in the room.
void Drag1::onStart() { engine().input.multiTouchEnabled = false; }

void Drag1::onPointerDown(const host::PointerEvent& e) {
    offset = object().position() - world({e.screenPosition.x, screenPoint.y});
    ActionDownEvent.invoke();
}

void Drag1::onPointerDrag(const host::PointerEvent& e) {
    object().setPosition(world({e.screenPosition.x, screenPoint.y}) + offset);
    ActionMoveEvent.invoke();
}

void Drag1::describe(host::ClassInfo<Drag1>& c) {
    describeCommon(c);
    c.field("Rect1", &Drag1::Rect1).field("mask", &Drag1::mask);
}

bool Drag2::inside(const host::Rect& area, float x, float y) {
    return x > area.x && x < area.x + area.w && y > area.y && y < area.y + area.h;
}

void Drag2::onStart() { engine().input.multiTouchEnabled = false; }

void Drag2::onPointerDown(const host::PointerEvent& e) {
    host::Vec3 p = world(e.screenPosition) + offset;
    object().setPosition(p);
    host::Object* area = engine().find("rct1");
    if (area && inside(area->worldRect(), p.x, p.y)) {
        // The copy lies on the area, so that it stays where it was stamped.
        host::Object& mark = need(mask, "mask");
        host::Object* copy = engine().instantiate(mark, mark.position(), area);
        copy->setActive(true);
    }
    ActionMoveEvent.invoke();
}

void Drag2::onPointerDrag(const host::PointerEvent&) {}

void Drag2::describe(host::ClassInfo<Drag2>& c) {
    describeCommon(c);
    c.field("Rect1", &Drag2::Rect1).field("mask", &Drag2::mask);
}

}  // namespace game
