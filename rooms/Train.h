#pragma once
// A toy train that drives its lap from StartPosition toward EndingPosition
// (local x, decreasing) and starts the lap again, turning its tyres, for as
// long as it runs. It starts with the scene, horn and all; each tap on its
// button stops or restarts it.
#include <vector>

#include "host/core/Ref.h"
#include "host/routine/Script.h"

namespace host {
class AudioSource;
}

namespace game {

class Train : public host::Script {
public:
    float StartPosition = 0;
    float EndingPosition = 0;
    float Speed = 0;  // local units per second
    std::vector<host::Ref<host::Object>> Tyres;
    bool IsStart = false;

    void StartTrain();

    void onStart() override;
    void onUpdate() override;

    static void describe(host::ClassInfo<Train>& c);
};

}  // namespace game
