#pragma once
// The rate-us popup: shown on every third start of its scene until the player
// has gone to the store page from it once. Without a store page it never
// shows; its rate button opens the page through the grown-ups' gate.
#include <string>

#include "host/routine/Script.h"

namespace game {

class PopupHandler_QZ : public host::Script {
public:
    int ratePopupCount = 0;
    bool showingRatePopup = false;
    host::Ref<host::Object> rateUsPopUp;
    // The store's app-details page the popup opens on Android ("?id=" and the
    // app's identifier are added); the services settings' store page when the scene sets none.
    std::string storeDetailsPage;

    void onStart() override;
    void RateUs();
    // Opens the store page now and stores "AppRate" (the gate has been answered).
    void openRatePage();
    // The page rating opens on this platform; empty when none is configured.
    std::string rateAddress() const;
    static void describe(host::ClassInfo<PopupHandler_QZ>& c);
};

}  // namespace game
