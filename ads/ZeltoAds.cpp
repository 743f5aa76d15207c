/*
 * Connects the game's ad calls to the vendor client through three named placements. CallAds has to
 * come first: it registers this object as listener, starts the client and requests the two video
 * placements. The client then answers through onReady, which sets the loaded flags that the Has
 * methods read, and through onFinished, which raises the game's callbacks and requests the next
 * ad. The Show methods ask the client itself whether the placement is ready before showing it.
 */
#include "ads/ZeltoAds.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/core/Engine.h"

namespace game {

using namespace adkit;
using host::AdFormat;
using host::engine;

IntitializeZeltoAds_QZ::IntitializeZeltoAds_QZ() : sdk_(webClient(), serverFor("zelto")) { traceTo(sdk_.transport()); }
// The body runs before sdk_ is destroyed, so the client lets go of the listener while this object
// is still whole.
IntitializeZeltoAds_QZ::~IntitializeZeltoAds_QZ() { sdk_.removeListener(this); }

// The order matters: placements, listener and consent data are in place before initialize and
// load, so the first requests already carry the consent and an early onReady is not missed. The
// banner is only defined here; HasBannerAd requests it.
void IntitializeZeltoAds_QZ::CallAds() {
    sdk_.definePlacement(myPlacementIdRewarded, AdFormat::Rewarded);
    sdk_.definePlacement(myPlacementIdVideo, AdFormat::Interstitial);
    sdk_.definePlacement(mybannerPlacement, AdFormat::Banner);
    sdk_.addListener(this);
    sdk_.setMetaData("gdpr", "consent", AdsInitilizer::PersonlizedAds ? "true" : "false");
    sdk_.setMetaData("privacy", "mode", familyFlag() ? "app" : "none");
    // Without an ids object the client starts with an empty id and test mode off.
    sdk_.initialize(ids() ? ids()->zeltoId : "", ids() ? ids()->IsTestModeForZeltoAds : false);
    sdk_.load(myPlacementIdRewarded);
    sdk_.load(myPlacementIdVideo);
    // Records that CallAds has run, not that the network has finished starting;
    // ShowBannerWithPlace asks the client for that.
    IsInitialized = true;
}

bool IntitializeZeltoAds_QZ::HasVideoAd() { return IsInitialized && IsVideoAdLoaded; }

// A query with a side effect: when nothing is loaded it requests an ad and reads the flag again.
// The answer turns true at once only if onReady arrives inside load; otherwise a later call sees
// it.
bool IntitializeZeltoAds_QZ::HasRewardedVideoAd() {
    if (!IsInitialized) return false;
    if (IsRewardedLoaded) return true;
    sdk_.load(myPlacementIdRewarded);
    return IsRewardedLoaded;
}

bool IntitializeZeltoAds_QZ::HasBannerAd() {
    if (!IsInitialized) return false;
    if (IsBannerLoaded) return true;
    sdk_.load(mybannerPlacement);
    return IsBannerLoaded;
}

void IntitializeZeltoAds_QZ::ShowInterstitialAd() {
    if (sdk_.isReady(myPlacementIdVideo)) {
        // Reported before show, so this event precedes whatever onFinished sends for the same ad.
        report(AdType::Interstitial, AdAction::Show);
        sdk_.show(myPlacementIdVideo);
    } else {
        sdk_.load(myPlacementIdVideo);
        log("Interstitial ad not ready at the moment! Please try again later!");
    }
}

void IntitializeZeltoAds_QZ::ShowRewardedVideo() {
    if (sdk_.isReady(myPlacementIdRewarded)) {
        report(AdType::Rewarded, AdAction::Show);
        sdk_.show(myPlacementIdRewarded);
    } else {
        sdk_.load(myPlacementIdRewarded);
        log("Rewarded video is not ready at the moment! Please try again later!");
    }
}

// Does nothing until onReady has reported the banner, so HasBannerAd is the call that gets the
// first load going.
void IntitializeZeltoAds_QZ::ShowBannerAd() {
    if (!IsBannerLoaded) return;
    if (sdk_.isReady(mybannerPlacement)) {
        sdk_.showBanner(mybannerPlacement);
    } else {
        sdk_.load(mybannerPlacement);
        log("Banner ad not ready at the moment! Please try again later!");
    }
}

void IntitializeZeltoAds_QZ::ShowBannerWithPlace(BannerPosition ad) {
    bannerPosition = ad;
    // Polls every 0.5 s of real time until the network has started, then places and shows the banner.
    auto routine = [this] {
        if (!sdk_.isInitialized()) return true;
        sdk_.setBannerPosition(bannerPosition);
        sdk_.showBanner(mybannerPlacement);
        return false;
    };
    // The first try runs immediately; the timer starts only if the network was not up yet.
    if (routine()) everyRealSeconds(0.5, routine);
}

void IntitializeZeltoAds_QZ::HideBanner() { sdk_.hideBanner(); }

void IntitializeZeltoAds_QZ::onReady(const std::string& placement) {
    if (placement == myPlacementIdRewarded) {
        log("rewarded ad is ready ");
        IsRewardedLoaded = true;
        report(AdType::Rewarded, AdAction::Loaded);
    }
    if (placement == myPlacementIdVideo) {
        log("video ad is ready ");
        IsVideoAdLoaded = true;
        report(AdType::Interstitial, AdAction::Loaded);
    }
    if (placement == mybannerPlacement) {
        log("video ad is ready ");
        IsBannerLoaded = true;
    }
}

// A skipped interstitial counts as watched: it raises its callback and is replaced like a finished
// one. A skipped rewarded video leaves at once, so no reward callback is raised. A failure only
// logs.
void IntitializeZeltoAds_QZ::onFinished(const std::string& placement, host::AdZeltoClient::Result result) {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    using R = host::AdZeltoClient::Result;
    bool video = placement == myPlacementIdVideo, rewarded = placement == myPlacementIdRewarded;
    if (result == R::Failed) {
        engine().log.warning("The ad did not finish due to an error.");
    } else if (result == R::Skipped) {
        if (!video) return;
        if (OnVideoAdFinished) OnVideoAdFinished();
        IsVideoAdLoaded = false;
        adslots::send(adslots::interstitial(), "AdWatched");
        log("video ad Skipped loading it again ");
        sdk_.load(myPlacementIdVideo);
    } else if (rewarded) {
        host::GameAnalytics::addAdEvent(A::RewardReceived, T::RewardedVideo, "ZeltoAds", "ZA");
        if (OnRewardedAdFinished) OnRewardedAdFinished();
        // Cleared before the load below, so an onReady that arrives inside load is not wiped out
        // again.
        IsRewardedLoaded = false;
        adslots::send(adslots::rewarded(), "VideoWatches");
        log("rewasrded ad finished loading it again ");
        sdk_.load(myPlacementIdRewarded);
    } else if (video) {
        host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "ZeltoAds", "ZA");
        if (OnVideoAdFinished) OnVideoAdFinished();
        IsVideoAdLoaded = false;
        adslots::send(adslots::interstitial(), "AdWatched");
        log("video ad finished loading it again ");
        sdk_.load(myPlacementIdVideo);
    }
}

}  // namespace game
