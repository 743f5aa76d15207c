#pragma once
// Turns a picture to face the way its object moves, for things that are moved
// by something else (a turtle swimming to and fro with a tween) and carry
// riders that must not be mirrored with it: only `picture` (a child that shows
// the thing) turns. `facesRight`: how the picture is drawn.
#include "host/routine/Script.h"

namespace game {

class FaceTheWay : public host::Script {
public:
    host::Ref<host::Object> picture;
    bool facesRight = true;

    void onStart() override;
    void onUpdate() override;

    static void describe(host::ClassInfo<FaceTheWay>& c) {
        c.field("picture", &FaceTheWay::picture).field("facesRight", &FaceTheWay::facesRight);
    }

private:
    float lastX_ = 0;
};

}  // namespace game
