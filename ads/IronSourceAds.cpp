/*
 * Connects the ironSource client to the ad layer: client events become log lines, ad reports and
 * messages to whoever asked for the ad. The constructor subscribes the handlers; CallAds then
 * starts the client and loads the first interstitial, and the show methods play an ad only when
 * one is ready. The outcome comes back through the close events, which send to the object in the
 * matching ad slot. Closing an interstitial also loads the next one, which keeps the cycle going.
 */
#include "ads/IronSourceAds.h"

#include "ads/AssignAdIds_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/core/Engine.h"

namespace game {

using namespace adkit;

namespace {
void zlog(const std::string& text) { log("zelto-script: " + text); }
}  // namespace

InitializeIronSource_QZ::InitializeIronSource_QZ() : sdk_(webClient(), serverFor("ironsource")) {
    traceTo(sdk_.transport());
    // Subscribed at construction, before CallAds can run init, so no early event finds its handler
    // unset.
    subscribe();
}
InitializeIronSource_QZ::~InitializeIronSource_QZ() = default;

void InitializeIronSource_QZ::subscribe() {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    using Error = host::AdIronSourceClient::Error;
    using Placement = host::AdIronSourceClient::Placement;
    auto& s = sdk_;
    s.onRewardedVideoAvailabilityChanged = [](bool available) {
        zlog(std::string("I got RewardedVideoAvailabilityChangedEvent, value = ") + (available ? "True" : "False"));
        // Only a change to available counts as a load; losing the video is just logged.
        if (available) report(AdType::Rewarded, AdAction::Loaded);
    };
    s.onRewardedVideoAdOpened = [] {
        zlog("I got RewardedVideoAdOpenedEvent");
        host::GameAnalytics::addAdEvent(A::Show, T::RewardedVideo, "IronSource", "IS");
    };
    s.onRewardedVideoAdRewarded = [](const Placement& p) {
        zlog("I got RewardedVideoAdRewardedEvent, amount = " + std::to_string(p.rewardAmount) +
             " name = " + p.rewardName);
    };
    s.onRewardedVideoAdClosed = [] {
        host::GameAnalytics::addAdEvent(A::RewardReceived, T::RewardedVideo, "IronSource", "IS");
        zlog("I got RewardedVideoAdClosedEvent");
        adslots::send(adslots::rewarded(), "VideoWatches");
    };
    s.onRewardedVideoAdStarted = [] { zlog("I got RewardedVideoAdStartedEvent"); };
    s.onRewardedVideoAdEnded = [] { zlog("I got RewardedVideoAdEndedEvent"); };
    s.onRewardedVideoAdShowFailed = [](const Error& e) {
        zlog("I got RewardedVideoAdShowFailedEvent, code :  " + std::to_string(e.code) +
             ", description : " + e.description);
    };
    s.onRewardedVideoAdClicked = [](const Placement& p) {
        report(AdType::Rewarded, AdAction::Clicked);
        zlog("I got RewardedVideoAdClickedEvent, name = " + p.rewardName);
    };
    s.onInterstitialAdReady = [] {
        report(AdType::Interstitial, AdAction::Loaded);
        zlog("I got InterstitialAdReadyEvent");
    };
    s.onInterstitialAdLoadFailed = [](const Error& e) {
        host::GameAnalytics::addAdEvent(A::FailedShow, T::Interstitial, "IronSource", "IS");
        zlog("I got InterstitialAdLoadFailedEvent, code: " + std::to_string(e.code) +
             ", description : " + e.description);
    };
    s.onInterstitialAdShowSucceeded = [] { zlog("I got InterstitialAdShowSucceededEvent"); };
    s.onInterstitialAdShowFailed = [](const Error& e) {
        zlog("I got InterstitialAdShowFailedEvent, code :  " + std::to_string(e.code) +
             ", description : " + e.description);
    };
    s.onInterstitialAdClicked = [] {
        report(AdType::Interstitial, AdAction::Clicked);
        zlog("I got InterstitialAdClickedEvent");
    };
    s.onInterstitialAdOpened = [] { zlog("I got InterstitialAdOpenedEvent"); };
    // Captures this, which works because the handler is stored in sdk_, a member, and so goes away
    // with the adapter. The requester gets AdWatched before the next load is asked for.
    s.onInterstitialAdClosed = [this] {
        host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "IronSource", "IS");
        adslots::send(adslots::interstitial(), "AdWatched");
        LoadIronInter();
        zlog("I got InterstitialAdClosedEvent");
    };
}

void InitializeIronSource_QZ::CallAds() {
    // Consent and the child-directed flag go in before init, so the client already has them when
    // it starts. PersonlizedAds is read once per call: a later change of the choice reaches the
    // client only through another CallAds.
    sdk_.setConsent(AdsInitilizer::PersonlizedAds);
    sdk_.setMetaData("is_child_directed", familyFlag() ? "true" : "false");
    // Without an ids object init still runs, with an empty id.
    sdk_.init(ids() ? ids()->ironSourceID : "");
    LoadIronInter();
}

void InitializeIronSource_QZ::LoadIronInter() { sdk_.loadInterstitial(); }
bool InitializeIronSource_QZ::HasIronSourceInter() { return sdk_.isInterstitialReady(); }
bool InitializeIronSource_QZ::HasIronSourceRewarded() { return sdk_.isRewardedVideoAvailable(); }

void InitializeIronSource_QZ::ShowIronInter() {
    if (!HasIronSourceInter()) return zlog("IronSource.Agent.isInterstitialReady - False");
    // Reported before the client is called, so it stands for a show that was asked for; if the
    // show then fails, the failure handler only logs.
    report(AdType::Interstitial, AdAction::Show);
    sdk_.showInterstitial();
}

void InitializeIronSource_QZ::ShowIronRewarded() {
    if (!HasIronSourceRewarded()) return zlog("IronSource.Agent.isRewardedVideoAvailable - False");
    report(AdType::Rewarded, AdAction::Show);
    sdk_.showRewardedVideo();
}

}  // namespace game
