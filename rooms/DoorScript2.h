#pragma once
// A double-door fridge: one tap opens both doors, the next closes them. Food on
// the shelves can be touched and carried only while the doors are open.
#include <vector>

#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace game {

class DoorScript2 : public host::Script {
public:
    std::vector<host::Ref<host::Object>> fridgeShelfs;
    host::Ref<host::Object> fridgeleftOpen, fridgerightOpen, fridgeleftClose, fridgerightClose;

    void DoorClicked();
    void DoorColliderController(bool status);

    static void describe(host::ClassInfo<DoorScript2>& c);
};

}  // namespace game
