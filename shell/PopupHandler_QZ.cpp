#include "shell/PopupHandler_QZ.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"
#include "kit/ScriptKit.h"

namespace game {

void PopupHandler_QZ::onStart() {
    showingRatePopup = false;
    host::PrefStore& prefs = host::prefs();
    if (prefs.getInt("AppRate", 0) == 1) return;
    ratePopupCount = prefs.getInt("ratePopupCount", 1);
    if (ratePopupCount % 3 == 0) {
        if (host::Object* popup = rateUsPopUp.get()) popup->setActive(true);
        showingRatePopup = true;
    }
    prefs.setInt("ratePopupCount", ratePopupCount + 1);
}

void PopupHandler_QZ::RateUs() {
    catchAll(
        [&] {
            host::Application& app = need(host::application(), "Application");
            // The store page on Android (and in an editor on Windows or macOS, which this host has not);
            // elsewhere the configured rate-us address.
            if (app.platform == host::RuntimePlatform::Android) {
                if (storeDetailsPage.empty()) throw std::runtime_error("no store page is set");
                app.openURL(storeDetailsPage + "?id=" + app.identifier);
            } else {
                app.openURL(need(AssignAdIds_QZ::instance, "AssignAdIds_QZ.instance").rates_us);
            }
            host::prefs().setInt("AppRate", 1);
        },
        "PopupHandler_QZ : RateUs()");
}

void PopupHandler_QZ::describe(host::ClassInfo<PopupHandler_QZ>& c) {
    c.field("ratePopupCount", &PopupHandler_QZ::ratePopupCount)
        .field("showingRatePopup", &PopupHandler_QZ::showingRatePopup)
        .field("rateUsPopUp", &PopupHandler_QZ::rateUsPopUp)
        .field("storeDetailsPage", &PopupHandler_QZ::storeDetailsPage)
        .method("RateUs", &PopupHandler_QZ::RateUs);
}

}  // namespace game
