#pragma once
// Small drag scripts of their own, for objects the room's hand does not carry:
//   Drag   follows the finger from where it was pressed;
//   Drag1  follows the finger sideways only, at a fixed screen height;
//   Drag2  a stamp: it jumps to each tap and leaves a copy of its mark when the
//          tap lies inside the area "rct1"; it does not follow a drag.
// Pointer positions become world positions through the main camera at the
// depth screenPoint.z. Subscribers hear of the press, the move and the release.
#include "host/core/Event.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace game {

class Drag : public host::Script {
public:
    host::Vec3 screenPoint;
    host::Vec3 offset;  // object position minus pointer world position at the press
    host::Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void onPointerDown(const host::PointerEvent& e) override;
    void onPointerDrag(const host::PointerEvent& e) override;
    void onPointerUp(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<Drag>& c);

protected:
    // The one pointer-follow piece of the family. pointerAt is the screen point a
    // variant follows (Drag: the pointer itself); grab keeps the object's offset
    // from it at the press, follow puts the object at it plus that offset.
    virtual host::Vec2 pointerAt(const host::PointerEvent& e) const;
    void grab(const host::PointerEvent& e);
    void follow(const host::PointerEvent& e);
    // Only one touch is reported while a sideways drag or a stamp is in the room.
    void singleTouchOnly();
    // W(p): a pointer's screen position in world coordinates.
    host::Vec3 world(host::Vec2 screen) const;
    template <class T>
    static void describeCommon(host::ClassInfo<T>& c) {
        c.field("screenPoint", &T::screenPoint)
            .field("offset", &T::offset)
            .field("ActionDownEvent", &T::ActionDownEvent)
            .field("ActionMoveEvent", &T::ActionMoveEvent)
            .field("ActionUpEvent", &T::ActionUpEvent);
    }
};

class Drag1 : public Drag {
public:
    host::Ref<host::Object> Rect1;  // set by the scene; not used
    host::Ref<host::Object> mask;   // set by the scene; not used

    void onStart() override;
    void onPointerDown(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<Drag1>& c);

protected:
    // The pointer's x at the fixed screen height screenPoint.y.
    host::Vec2 pointerAt(const host::PointerEvent& e) const override;
};

class Drag2 : public Drag {
public:
    host::Ref<host::Object> Rect1;  // set by the scene; not used
    host::Ref<host::Object> mask;   // the mark a tap inside "rct1" leaves

    // Whether a stamp at (x, y) lies strictly inside the area.
    static bool inside(const host::Rect& area, float x, float y);

    void onStart() override;
    void onPointerDown(const host::PointerEvent& e) override;
    void onPointerDrag(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<Drag2>& c);
};

}  // namespace game
