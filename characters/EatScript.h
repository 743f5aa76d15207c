#pragma once
// A food of the tap-to-bite game: each press stamps a bite mark where the
// finger lands (through FinalScene.AddMask) and tells its subscribers.
#include <memory>

#include "characters/FinalScene.h"
#include "host/core/Event.h"
#include "host/core/Math.h"
#include "host/routine/Script.h"

namespace game {

class EatScript : public host::Script {
public:
    host::Vec3 screenPoint;  // set by the scene; its z is the depth of the pointer conversion
    host::Vec3 offset;       // the last pointer position in world coordinates
    host::Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;
    int i = 0;  // declared for the scene; unused
    std::unique_ptr<FinalScene> fsScript = std::make_unique<FinalScene>();

    void onPointerDown(const host::PointerEvent& e) override;

    static void describe(host::ClassInfo<EatScript>& c);
};

}  // namespace game
