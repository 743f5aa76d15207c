#pragma once
// The rate-us popup: shown on every third start of its scene until the player
// has gone to the store page from it once.
#include <string>

#include "host/routine/Script.h"

namespace game {

class PopupHandler_QZ : public host::Script {
public:
    int ratePopupCount = 0;
    bool showingRatePopup = false;
    host::Ref<host::Object> rateUsPopUp;
    // The store's app-details page the popup opens on Android ("?id=" and the
    // app's identifier are added); a setting of the scene.
    std::string storeDetailsPage;

    void onStart() override;
    void RateUs();
    static void describe(host::ClassInfo<PopupHandler_QZ>& c);
};

}  // namespace game
