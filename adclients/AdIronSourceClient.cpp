/*
 * Presents one shared transport as an interstitial and a rewarded video, held in two fixed slots.
 * Calls go down as a load or show on a slot, and the transport's events come back through route,
 * which picks the handler by format and then by kind. The rewarded side also drives itself: route,
 * loadRewarded and update share retryLeft_, the countdown to the next try, while available_
 * remembers the last availability reported. The owner must keep calling update, or the retry never
 * comes due.
 */
#include "adclients/AdIronSourceClient.h"

namespace host {

namespace {
const char* const kInterSlot = "interstitial";
const char* const kRewardedSlot = "rewarded";
const char* const kInterUnit = "DefaultInterstitial";
const char* const kRewardedUnit = "DefaultRewardedVideo";

AdIronSourceClient::Error errorOf(const AdEvent& e) {
    // The code is chosen by comparing the transport's exact error text, so these strings must
    // match the ones it emits. Any other text, such as "HTTP 500", becomes 1.
    int code = e.error == "no fill" ? 2 : e.error == "not loaded" ? 3 : e.error == "another ad is on screen" ? 4 : 1;
    return {code, e.error};
}
}  // namespace

AdIronSourceClient::AdIronSourceClient(WebClient* web, std::string server)
    : transport_("ironsource", web, std::move(server)) {
    transport_.onEvent = [this](const AdEvent& e) { route(e); };
}

void AdIronSourceClient::setConsent(bool consent) { transport_.setConsent({{"consent", consent ? "true" : "false"}}); }

void AdIronSourceClient::setMetaData(const std::string& key, const std::string& value) {
    if (key == "is_child_directed") transport_.setFamily(value == "true");
}

void AdIronSourceClient::init(const std::string&) {
    transport_.start();
    // Must follow start: a load asked of a transport that is not yet starting is ignored, with no
    // event to set off a retry.
    loadRewarded();  // sent once the network has started
}

void AdIronSourceClient::loadInterstitial() { transport_.load(AdFormat::Interstitial, kInterSlot, kInterUnit); }
bool AdIronSourceClient::isInterstitialReady() const { return transport_.isLoaded(kInterSlot); }
void AdIronSourceClient::showInterstitial() { transport_.show(AdFormat::Interstitial, kInterSlot); }
bool AdIronSourceClient::isRewardedVideoAvailable() const { return transport_.isLoaded(kRewardedSlot); }
void AdIronSourceClient::showRewardedVideo() { transport_.show(AdFormat::Rewarded, kRewardedSlot); }

void AdIronSourceClient::loadRewarded() {
    // Cancels a waiting retry, so the countdown cannot ask for a second load.
    retryLeft_ = -1;
    transport_.load(AdFormat::Rewarded, kRewardedSlot, kRewardedUnit);
}

void AdIronSourceClient::setAvailable(bool available) {
    // Repeats are swallowed: when a retry fails like the load before it, nothing is reported.
    if (available == available_) return;
    available_ = available;
    if (onRewardedVideoAvailabilityChanged) onRewardedVideoAvailabilityChanged(available);
}

void AdIronSourceClient::update(double dt) {
    if (retryLeft_ >= 0) {
        retryLeft_ -= dt;
        // The small tolerance absorbs rounding from repeated subtraction, so 30 s counted in steps
        // of 0.1 does not slip by one more update.
        if (retryLeft_ <= 1e-9) loadRewarded();
    }
    transport_.update(dt);
}

void AdIronSourceClient::route(const AdEvent& e) {
    auto call = [](const std::function<void()>& f) {
        if (f) f();
    };
    if (e.format == AdFormat::Interstitial) {
        switch (e.kind) {
            case AdEventKind::Loaded: return call(onInterstitialAdReady);
            case AdEventKind::FailedToLoad:
                if (onInterstitialAdLoadFailed) onInterstitialAdLoadFailed(errorOf(e));
                return;
            case AdEventKind::Shown: call(onInterstitialAdOpened); return call(onInterstitialAdShowSucceeded);
            case AdEventKind::FailedToShow:
                if (onInterstitialAdShowFailed) onInterstitialAdShowFailed(errorOf(e));
                return;
            case AdEventKind::Clicked: return call(onInterstitialAdClicked);
            case AdEventKind::Closed: return call(onInterstitialAdClosed);
            default: return;
        }
    }
    if (e.format != AdFormat::Rewarded) return;
    switch (e.kind) {
        case AdEventKind::Loaded: return setAvailable(true);
        case AdEventKind::FailedToLoad:
            setAvailable(false);
            retryLeft_ = kRewardedRetry;
            return;
        case AdEventKind::Shown:
            // Showing uses up the loaded video, so its loss is reported before the opened event.
            setAvailable(false);
            call(onRewardedVideoAdOpened);
            return call(onRewardedVideoAdStarted);
        case AdEventKind::FailedToShow:
            if (onRewardedVideoAdShowFailed) onRewardedVideoAdShowFailed(errorOf(e));
            return;
        case AdEventKind::Clicked:
            if (onRewardedVideoAdClicked) onRewardedVideoAdClicked(Placement{});
            return;
        // The transport sends this just before Closed, and only for a video that ran its full
        // length.
        case AdEventKind::RewardEarned:
            call(onRewardedVideoAdEnded);
            if (onRewardedVideoAdRewarded) onRewardedVideoAdRewarded(Placement{});
            return;
        case AdEventKind::Closed:
            call(onRewardedVideoAdClosed);
            return loadRewarded();  // the next video, as the network keeps one available
    }
}

}  // namespace host
