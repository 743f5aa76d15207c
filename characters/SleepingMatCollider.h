#pragma once
// A sleeping-mat spot ("Ghada1", "Ghada2", "Ghada3"): the roller of its colour
// brought to it unrolls the mat; the mat's button rolls it up again.
#include "host/routine/Script.h"

namespace game {

class SleepingMatCollider : public host::Script {
public:
    host::Ref<host::Object> greemMat;   // the roller placed on spot 1
    host::Ref<host::Object> RedMat;     // on spot 2
    host::Ref<host::Object> PurpleMat;  // on spot 3

    void onTriggerEnter(host::Collider2D& other) override;
    void SleepingMatClicked(int num);

    static void describe(host::ClassInfo<SleepingMatCollider>& c);
};

}  // namespace game
