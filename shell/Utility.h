#pragma once
// Static touch helpers for 2D scenes. They keep their last answers, so a
// caller that asks in a frame without a touch gets the previous answer back.
#include "host/core/Input.h"
#include "host/routine/Script.h"

namespace host {
class Collider2D;
}

namespace game {

class Utility : public host::Script {
public:
    static bool status;
    static host::TouchPhase touchPhase;
    static host::Vec2 vector2D_getPositonVector2;

    static bool isClicked_2D(const host::Collider2D* collider2D);
    static bool isClicked_2Dlayer(const host::Collider2D* collider2D, int layer);
    static bool isTouched();
    static host::Vec2 getPositionVector2();
    // The caller passes an index below the current touch count; any other index
    // answers the last phase again.
    static host::TouchPhase getTouched_Phase2D(int touchedIndex);
    static host::Collider2D* getCollider2DFromOverlapArea(const host::Collider2D* pCollider2D, int layerToDetect);

    static void describe(host::ClassInfo<Utility>&) {}
};

}  // namespace game
