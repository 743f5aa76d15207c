#pragma once
// The bite marks of the tap-to-bite food game: a press inside the plate's
// rectangle plays the eating sound and stamps a copy of the scene's
// "DepthMask" where the finger landed.
#include "host/routine/Script.h"

namespace game {

class FinalScene : public host::Script {
public:
    // Stamps a bite mark at (x, y) when the point lies strictly inside the
    // rectangle -2.4 < x < 2.4, -1.91 < y < 0.
    // Needs no object of its own, so a script may also keep one for itself.
    void AddMask(float x, float y);
};

}  // namespace game
