#pragma once
// A food of the bite game that is pressed, bitten where the finger lands and
// put back where it was when the finger lifts. Subscribers hear of the press,
// the drag and the release.
#include "host/core/Event.h"
#include "host/core/Math.h"
#include "host/routine/Script.h"

namespace game {

class Eating_scene : public host::Script {
public:
    host::Vec3 screenPoint;  // set by the scene; its z is the depth of the pointer conversion
    host::Vec3 offset;       // the food's position minus the pointer's, at the press
    host::Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    host::Ref<host::Object> myanim, get;  // set by the scene; unused

    static host::Vec2 setPosOnUP;  // where the food was when it was pressed
    static int count;              // presses so far

    void onPointerDown(const host::PointerEvent& e) override;
    void onPointerDrag(const host::PointerEvent& e) override;
    void onPointerUp(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<Eating_scene>& c);

private:
    host::Vec3 pointerWorld(const host::PointerEvent& e) const;
    host::Routine pause();
};

}  // namespace game
