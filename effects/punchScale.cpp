/*
 * Hands the script's fields to a looping scale punch on start.
 */
#include "effects/punchScale.h"

#include "host/tween/Tween.h"

namespace game {

void punchScale::onStart() {
    host::tween::punchScale(object(), {{"x", x}, {"y", y}, {"time", time}, {"loopType", "loop"}});
}

}  // namespace game
