#pragma once
// A cloud that drifts to world x 12.78 over 30 s and back, over and over.
#include "host/routine/Script.h"

namespace game {

class CloudMovement : public host::Script {
public:
    void onStart() override;

    static void describe(host::ClassInfo<CloudMovement>& c) { (void)c; }
};

}  // namespace game
