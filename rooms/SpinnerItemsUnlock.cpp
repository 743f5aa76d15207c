/*
 * Deactivates its object at start unless a nonzero int is stored under the object's name.
 */
#include "rooms/SpinnerItemsUnlock.h"

#include "host/services/PrefStore.h"

namespace game {

void SpinnerItemsUnlock::onStart() {
    if (host::prefs().getInt(object().name, 0) == 0) object().setActive(false);
}

}  // namespace game
