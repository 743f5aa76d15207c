#pragma once
// A plain icon that shows its sub-panel when it is hidden and hides it when
// it is shown.
#include "host/routine/Script.h"

namespace game {

class NewCharIcon : public host::Script {
public:
    host::Ref<host::Object> ChildPanel;

    void CharIconClicked();

    static void describe(host::ClassInfo<NewCharIcon>& c) {
        c.field("ChildPanel", &NewCharIcon::ChildPanel).method("CharIconClicked", &NewCharIcon::CharIconClicked);
    }
};

}  // namespace game
