/*
 * Maps calls made per placement onto the shared AdTransport and turns the transport's events back
 * into listener callbacks. The placement name is passed as both slot and unit, so an event's slot
 * is the name the caller used. Events come back through route(), which also shows a wanted banner
 * once it has loaded. initialize() has to come before the first load, since the transport ignores
 * loads until it has been started.
 */
#include "adclients/AdZeltoClient.h"

#include <algorithm>

namespace host {

AdZeltoClient::AdZeltoClient(WebClient* web, std::string server) : transport_("zelto", web, std::move(server)) {
    transport_.onEvent = [this](const AdEvent& e) { route(e); };
}

void AdZeltoClient::addListener(Listener* l) {
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void AdZeltoClient::removeListener(Listener* l) { std::erase(listeners_, l); }

void AdZeltoClient::setMetaData(const std::string& category, const std::string& key, const std::string& value) {
    // Replaces the whole consent list with this one parameter, the value unchanged; other category
    // and key pairs are ignored.
    if (category == "gdpr" && key == "consent") transport_.setConsent({{"gdpr_consent", value}});
    // A mode other than these two values clears the family flag.
    if (category == "privacy" && key == "mode") transport_.setFamily(value == "mixed" || value == "app");
}

void AdZeltoClient::initialize(const std::string&, bool testMode) {
    // Read again at each load, so a repeated initialize() still changes the flag for later loads
    // although start() then does nothing.
    testMode_ = testMode;
    transport_.start();
}

AdFormat AdZeltoClient::kindOf(const std::string& placement) const {
    auto it = kinds_.find(placement);
    return it == kinds_.end() ? AdFormat::Interstitial : it->second;
}

void AdZeltoClient::load(const std::string& placement) {
    transport_.load(kindOf(placement), placement, placement, {{"test", testMode_ ? "1" : "0"}});
}

void AdZeltoClient::show(const std::string& placement) { transport_.show(kindOf(placement), placement); }

void AdZeltoClient::showBanner(const std::string& placement) {
    // Set before the load so that route() recognises the answer. The placement must be defined as
    // a Banner: kindOf() would otherwise load an interstitial, which route() does not show here.
    bannerWanted_ = placement;
    if (transport_.isLoaded(placement))
        transport_.show(AdFormat::Banner, placement);
    else
        load(placement);
}

void AdZeltoClient::route(const AdEvent& e) {
    // hideBanner() clears the wanted name, so a banner that arrives after it stays loaded but
    // hidden.
    if (e.kind == AdEventKind::Loaded && e.format == AdFormat::Banner && e.slot == bannerWanted_)
        transport_.show(AdFormat::Banner, e.slot);
    // A listener may remove itself while it hears: call a copy.
    std::vector<Listener*> ls = listeners_;
    for (Listener* l : ls) {
        // An earlier listener may have removed this one during the same event, and its pointer may
        // no longer be valid. A listener added meanwhile is not in the copy and hears the next
        // event first.
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
        switch (e.kind) {
            case AdEventKind::Loaded: l->onReady(e.slot); break;
            case AdEventKind::FailedToLoad: l->onError(e.slot + ": " + e.error); break;
            case AdEventKind::Shown:
                if (e.format != AdFormat::Banner) l->onStarted(e.slot);
                break;
            case AdEventKind::FailedToShow: l->onFinished(e.slot, Result::Failed); break;
            case AdEventKind::Closed: l->onFinished(e.slot, e.completed ? Result::Finished : Result::Skipped); break;
            default: break;  // no click and no reward event: a finished video is what pays
        }
    }
}

}  // namespace host
