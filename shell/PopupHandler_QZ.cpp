#include "shell/PopupHandler_QZ.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/net/ServicesConfig.h"
#include "host/services/Application.h"
#include "host/services/PrefStore.h"
#include "kit/ParentalGate.h"
#include "kit/ScriptKit.h"

namespace game {

std::string PopupHandler_QZ::rateAddress() const {
    host::Application* app = host::application();
    if (app && app->platform == host::RuntimePlatform::Android)
        return storeDetailsPage.empty() ? std::string() : storeDetailsPage + "?id=" + app->identifier;
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    return ads ? ads->rates_us : std::string();
}

void PopupHandler_QZ::onStart() {
    showingRatePopup = false;
    if (storeDetailsPage.empty())
        if (auto* services = engine().service<host::ServicesConfig>()) storeDetailsPage = services->storePage;
    host::PrefStore& prefs = host::prefs();
    if (prefs.getInt("AppRate", 0) == 1) return;
    if (rateAddress().empty()) return;  // no store page: nothing to rate, and the count waits
    ratePopupCount = prefs.getInt("ratePopupCount", 1);
    if (ratePopupCount % 3 == 0) {
        if (host::Object* popup = rateUsPopUp.get()) popup->setActive(true);
        showingRatePopup = true;
    }
    prefs.setInt("ratePopupCount", ratePopupCount + 1);
}

void PopupHandler_QZ::RateUs() {
    // A grown-up answers the gate first; the store page opens (and "AppRate" is stored) only then.
    gate::ask([self = host::Ref<PopupHandler_QZ>(this)] {
        if (PopupHandler_QZ* p = self.get()) p->openRatePage();
    });
}

void PopupHandler_QZ::openRatePage() {
    catchAll(
        [&] {
            host::Application& app = need(host::application(), "Application");
            // The store page on Android (and in an editor on Windows or macOS, which this host has not);
            // elsewhere the configured rate-us address.
            std::string url = rateAddress();
            if (url.empty()) throw std::runtime_error("no store page is set");
            app.openURL(url);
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
