#pragma once
// Shows the achievements button in every scene but the first.
#include "host/routine/Script.h"

namespace game {

class chking : public host::Script {
public:
    host::Ref<host::Object> achevmentbtn;

    void onUpdate() override;
    // Scales the object named "AB" to (0.7, 0.7).
    void ab_btn();

    static void describe(host::ClassInfo<chking>& c) {
        c.field("achevmentbtn", &chking::achevmentbtn).method("ab_btn", &chking::ab_btn);
    }
};

}  // namespace game
