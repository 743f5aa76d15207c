#include "rooms/SpinnerItemsUnlock.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/services/PrefStore.h"

namespace game {

void SpinnerItemsUnlock::onStart() {
    // Without an ad network its padlock never asks for a video: the spinner shows.
    if (!adNetworkConfigured()) return;
    if (host::prefs().getInt(object().name, 0) == 0) object().setActive(false);
}

}  // namespace game
