/*
 * Maps calls keyed by ad unit id onto the shared transport, giving each pair of format and unit
 * its own slot. Loads, ready checks and shows build the slot name with slotOf, and route takes it
 * apart again to give the handlers their unit. The client keeps no ad state of its own: what is
 * loaded or on screen lives in the transport. Failures pass through errorOf, which turns the
 * transport's text into an error code.
 */
#include "adclients/AdMaxClient.h"

namespace host {

namespace {
// Unit "u1" gives "interstitial/u1" or "rewarded/u1", so one unit id can be loaded in both formats
// at once.
std::string slotOf(AdFormat f, const std::string& unit) { return std::string(formatName(f)) + "/" + unit; }

// The first match wins. "imeout" catches both "Timeout" and "timeout". A failed load with other
// text, say "HTTP 500", becomes NetworkError, while a failed show with other text, such as
// "another ad is on screen", stays Unspecified.
AdMaxClient::ErrorInfo errorOf(const AdEvent& e) {
    using C = AdMaxClient::ErrorCode;
    AdMaxClient::ErrorInfo i;
    i.message = e.error;
    if (e.error == "no fill")
        i.code = C::NoFill;
    else if (e.error == "not loaded")
        i.code = C::NotReady;
    else if (e.error.find("imeout") != std::string::npos || e.error.find("timed out") != std::string::npos)
        i.code = C::NetworkTimeout;
    else if (e.kind == AdEventKind::FailedToLoad)
        i.code = C::NetworkError;
    return i;
}
}  // namespace

const char* AdMaxClient::codeName(ErrorCode c) {
    switch (c) {
        case ErrorCode::Unspecified: return "Unspecified";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NotReady: return "NotReady";
    }
    return "?";
}

std::string AdMaxClient::ErrorInfo::text() const { return std::string(codeName(code)) + " (" + message + ")"; }
std::string AdMaxClient::AdInfo::text() const { return " [" + format + " " + unit + "]"; }

AdMaxClient::AdMaxClient(WebClient* web, std::string server) : transport_("applovin", web, std::move(server)) {
    transport_.onEvent = [this](const AdEvent& e) { route(e); };
}

void AdMaxClient::setHasUserConsent(bool consent) {
    transport_.setConsent({{"has_user_consent", consent ? "true" : "false"}});
}

void AdMaxClient::initializeSdk() {
    // The handler is looked up when the start-up completes, so it may be assigned after this call.
    // A second call while starting or started does nothing and raises no second event.
    transport_.start([this] {
        if (onSdkInitialized) onSdkInitialized();
    });
}

void AdMaxClient::loadInterstitial(const std::string& unit) {
    transport_.load(AdFormat::Interstitial, slotOf(AdFormat::Interstitial, unit), unit);
}
bool AdMaxClient::isInterstitialReady(const std::string& unit) const {
    return transport_.isLoaded(slotOf(AdFormat::Interstitial, unit));
}
void AdMaxClient::showInterstitial(const std::string& unit) {
    transport_.show(AdFormat::Interstitial, slotOf(AdFormat::Interstitial, unit));
}
void AdMaxClient::loadRewardedAd(const std::string& unit) {
    transport_.load(AdFormat::Rewarded, slotOf(AdFormat::Rewarded, unit), unit);
}
bool AdMaxClient::isRewardedAdReady(const std::string& unit) const {
    return transport_.isLoaded(slotOf(AdFormat::Rewarded, unit));
}
void AdMaxClient::showRewardedAd(const std::string& unit) {
    transport_.show(AdFormat::Rewarded, slotOf(AdFormat::Rewarded, unit));
}

void AdMaxClient::route(const AdEvent& e) {
    // The unit is cut from the slot because e.unit is empty when a show fails with "not loaded".
    // Format names hold no slash, so the first one is the separator: "rewarded/a/b" gives "a/b".
    std::string unit = e.slot.substr(e.slot.find('/') + 1);
    AdInfo info{unit, formatName(e.format)};
    auto call = [&](const Info& f) {
        if (f) f(unit, info);
    };
    if (e.format == AdFormat::Interstitial) {
        switch (e.kind) {
            case AdEventKind::Loaded: return call(onInterstitialLoaded);
            case AdEventKind::FailedToLoad:
                if (onInterstitialLoadFailed) onInterstitialLoadFailed(unit, errorOf(e));
                return;
            case AdEventKind::FailedToShow:
                if (onInterstitialDisplayFailed) onInterstitialDisplayFailed(unit, errorOf(e), info);
                return;
            case AdEventKind::Shown: return call(onInterstitialDisplayed);
            case AdEventKind::Clicked: return call(onInterstitialClicked);
            case AdEventKind::Closed: return call(onInterstitialHidden);
            default: return;
        }
    }
    if (e.format != AdFormat::Rewarded) return;
    switch (e.kind) {
        case AdEventKind::Loaded: return call(onRewardedAdLoaded);
        case AdEventKind::FailedToLoad:
            if (onRewardedAdLoadFailed) onRewardedAdLoadFailed(unit, errorOf(e));
            return;
        case AdEventKind::FailedToShow:
            if (onRewardedAdDisplayFailed) onRewardedAdDisplayFailed(unit, errorOf(e), info);
            return;
        case AdEventKind::Shown: return call(onRewardedAdDisplayed);
        case AdEventKind::Clicked: return call(onRewardedAdClicked);
        case AdEventKind::RewardEarned:
            // The reward passed is the default one, with amount 1, whatever the unit.
            if (onRewardedAdReceivedReward) onRewardedAdReceivedReward(unit, Reward{}, info);
            return;
        case AdEventKind::Closed: return call(onRewardedAdHidden);
    }
}

}  // namespace host
