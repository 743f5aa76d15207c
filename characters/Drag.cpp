/*
 * Moves objects with the pointer in three variants that share grab, follow and the virtual
 * pointerAt. A press stores the object's offset from the pointer, and each drag event adds that
 * offset to the new pointer position; Drag2 skips the grab and only follows, once per tap.
 */
#include "characters/Drag.h"

#include "host/core/Camera.h"
#include "host/core/PointerEvent.h"
#include "kit/ScriptKit.h"

namespace game {

host::Vec3 Drag::world(host::Vec2 screen) const {
    host::Camera& camera = need(host::Camera::main(), "main camera");
    return camera.screenToWorldPoint({screen.x, screen.y, screenPoint.z});
}

host::Vec2 Drag::pointerAt(const host::PointerEvent& e) const { return e.screenPosition; }

// With the object at x = 5 and the pointer at 4 the offset is 1, so a drag to 6 puts the object at
// 7 and it does not jump on the press.
void Drag::grab(const host::PointerEvent& e) { offset = object().position() - world(pointerAt(e)); }

void Drag::follow(const host::PointerEvent& e) { object().setPosition(world(pointerAt(e)) + offset); }

void Drag::singleTouchOnly() { engine().input.multiTouchEnabled = false; }

void Drag::onPointerDown(const host::PointerEvent& e) {
    grab(e);
    engine().input.cursorVisible = false;
    ActionDownEvent.invoke();
}

void Drag::onPointerDrag(const host::PointerEvent& e) {
    follow(e);
    ActionMoveEvent.invoke();
}

void Drag::onPointerUp(const host::PointerEvent&) {
    engine().input.cursorVisible = true;
    ActionUpEvent.invoke();
}

void Drag::describe(host::ClassInfo<Drag>& c) { describeCommon(c); }

void Drag1::onStart() { singleTouchOnly(); }

// Both grab and follow use this fixed height, so the vertical part cancels out and the object
// keeps its own height while the camera stays still.
host::Vec2 Drag1::pointerAt(const host::PointerEvent& e) const { return {e.screenPosition.x, screenPoint.y}; }

// A sideways press keeps the cursor shown.
void Drag1::onPointerDown(const host::PointerEvent& e) {
    grab(e);
    ActionDownEvent.invoke();
}

void Drag1::describe(host::ClassInfo<Drag1>& c) {
    describeCommon(c);
    c.field("Rect1", &Drag1::Rect1).field("mask", &Drag1::mask);
}

bool Drag2::inside(const host::Rect& area, float x, float y) {
    return x > area.x && x < area.x + area.w && y > area.y && y < area.y + area.h;
}

void Drag2::onStart() { singleTouchOnly(); }

// The stamp jumps to the tap (with the stored offset) and does not follow a drag.
void Drag2::onPointerDown(const host::PointerEvent& e) {
    follow(e);
    host::Vec3 p = object().position();
    host::Object* area = engine().find("rct1");
    // Tests where the stamp landed, offset included, not the tap itself; a point exactly on the
    // edge is outside.
    if (area && inside(area->worldRect(), p.x, p.y)) {
        // The copy lies on the area, so that it stays where it was stamped.
        host::Object& mark = need(mask, "mask");
        // The copy starts at the mark's position, not at the stamp's.
        host::Object* copy = engine().instantiate(mark, mark.position(), area);
        copy->setActive(true);
    }
    ActionMoveEvent.invoke();
}

// Left empty to override the following in Drag.
void Drag2::onPointerDrag(const host::PointerEvent&) {}

void Drag2::describe(host::ClassInfo<Drag2>& c) {
    describeCommon(c);
    c.field("Rect1", &Drag2::Rect1).field("mask", &Drag2::mask);
}

}  // namespace game
