/*
 * Runs AppLovin's interstitial and rewarded video from SDK start to reward. CallAds hands over
 * consent, family flag and key, and once the SDK reports it is ready, callbacks are attached and
 * the first ad of each kind is loaded. From then on the callbacks keep the cycle going: a failed
 * load is retried later, and a closed or failed ad leads to the next load. Showing an ad saves the
 * master volume in the preferences and mutes the game, so each way an ad can end has to restore
 * it.
 */
#include "ads/AppLovinAds.h"

#include <cmath>

#include "ads/AssignAdIds_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/services/PrefStore.h"

namespace game {

using namespace adkit;

IntiizeLovin_QZ::IntiizeLovin_QZ() : sdk_(webClient(), serverFor("applovin")) { traceTo(sdk_.transport()); }
IntiizeLovin_QZ::~IntiizeLovin_QZ() = default;

// Looked up on each call, so a changed id is used from the next load on. Without ids the unit is
// empty text.
std::string IntiizeLovin_QZ::interUnit() const { return ids() ? ids()->LovinInter : ""; }
std::string IntiizeLovin_QZ::rewardedUnit() const { return ids() ? ids()->LovinRewarded : ""; }

void IntiizeLovin_QZ::CallAds() {
    // Set before initializeSdk, so the ready signal cannot arrive without a handler.
    sdk_.onSdkInitialized = [this] {
        log("MAX SDK Initialized");
        InitializeInterstitialAds();
        InitializeRewardedAds();
    };
    sdk_.setHasUserConsent(AdsInitilizer::PersonlizedAds);
    sdk_.setIsAgeRestrictedUser(familyFlag());
    // AssignAdIds_QZ::onCreate fills this static key, so it has to run before CallAds.
    sdk_.setSdkKey(AssignAdIds_QZ::_lovinid);
    sdk_.initializeSdk();
}

void IntiizeLovin_QZ::InitializeInterstitialAds() {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    sdk_.onInterstitialLoaded = [this](const std::string&, const host::AdMaxClient::AdInfo&) {
        log("Interstitial loaded");
        report(AdType::Interstitial, AdAction::Loaded);
        // A successful load ends the back-off, and the next failure waits 2 seconds again.
        interstitialRetryAttempt = 0;
    };
    sdk_.onInterstitialLoadFailed = [this](const std::string& unit, const host::AdMaxClient::ErrorInfo& error) {
        log(unit + "InterstitialAdUnitId");
        log(std::string("Interstitial failed to load with error code: ") + host::AdMaxClient::codeName(error.code));
        restoreVolume();
        ++interstitialRetryAttempt;
        // The counter is raised first, so successive failures wait 2, 4, 8 and then 16 seconds.
        double delay = std::pow(2.0, interstitialRetryAttempt);
        record("AppLovin", "retry", {{"format", "interstitial"}, {"after", delay}});
        invokeAfter(delay, [this] { LoadInterstitialAd(); });
    };
    // Subscribed, and restoring the volume: a display failure after the mute would leave the game silent.
    sdk_.onInterstitialDisplayFailed = [this](const std::string&, const host::AdMaxClient::ErrorInfo& error,
                                              const host::AdMaxClient::AdInfo&) {
        log("Interstitial failed to display with error code: " + error.text());
        restoreVolume();
        LoadInterstitialAd();
    };
    sdk_.onInterstitialHidden = [this](const std::string&, const host::AdMaxClient::AdInfo&) {
        // The Show event is counted when the ad closes, so an ad that failed to display is left
        // out. The report in ShowInterstitialAd is sent earlier, for the attempt.
        host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "Applovin", "AL");
        restoreVolume();
        log("Interstitial dismissed");
        // An item waiting for an interstitial opens when this one is over, as with the other networks.
        adslots::send(adslots::interstitial(), "AdWatched");
        LoadInterstitialAd();
    };
    sdk_.onInterstitialClicked = [](const std::string&, const host::AdMaxClient::AdInfo&) {
        report(AdType::Interstitial, AdAction::Clicked);
        host::GameAnalytics::addAdEvent(A::Clicked, T::Interstitial, "Applovin", "AL");
        log("Ad clicked");
    };
    // The callbacks above are in place before this first load, so its result is handled.
    LoadInterstitialAd();
}

void IntiizeLovin_QZ::InitializeRewardedAds() {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    sdk_.onRewardedAdLoaded = [this](const std::string&, const host::AdMaxClient::AdInfo&) {
        report(AdType::Rewarded, AdAction::Loaded);
        log("Rewarded ad loaded");
        rewardedRetryAttempt = 0;
    };
    sdk_.onRewardedAdLoadFailed = [this](const std::string&, const host::AdMaxClient::ErrorInfo& error) {
        log("Rewarded ad failed to load with error code: " + error.text());
        ++rewardedRetryAttempt;
        // Same doubling as for interstitials, but with its own counter, so trouble with one format
        // does not delay the other.
        double delay = std::pow(2.0, rewardedRetryAttempt);
        record("AppLovin", "retry", {{"format", "rewarded"}, {"after", delay}});
        invokeAfter(delay, [this] { LoadRewardedAd(); });
    };
    sdk_.onRewardedAdDisplayFailed = [this](const std::string&, const host::AdMaxClient::ErrorInfo& error,
                                            const host::AdMaxClient::AdInfo&) {
        log("Rewarded ad failed to display with error code: " + error.text());
        restoreVolume();
        LoadRewardedAd();
    };
    sdk_.onRewardedAdDisplayed = [this](const std::string&, const host::AdMaxClient::AdInfo&) {
        LoadRewardedAd();  // the next video loads while this one plays
        log("Rewarded ad displayed");
    };
    sdk_.onRewardedAdClicked = [](const std::string&, const host::AdMaxClient::AdInfo& info) {
        host::GameAnalytics::addAdEvent(A::Clicked, T::RewardedVideo, "Applovin", "AL");
        report(AdType::Rewarded, AdAction::Clicked);
        log("Rewarded ad clicked" + info.text());
    };
    // Closing the video pays nothing; the reward is sent from onRewardedAdReceivedReward alone. A
    // player who leaves early gets the sound back and a new video is loaded.
    sdk_.onRewardedAdHidden = [this](const std::string&, const host::AdMaxClient::AdInfo&) {
        restoreVolume();
        log("Rewarded ad dismissed");
        LoadRewardedAd();
    };
    sdk_.onRewardedAdReceivedReward = [this](const std::string&, const host::AdMaxClient::Reward&,
                                             const host::AdMaxClient::AdInfo&) {
        host::GameAnalytics::addAdEvent(A::RewardReceived, T::RewardedVideo, "Applovin", "AL");
        restoreVolume();
        log("Rewarded ad received reward");
        // Tells whoever waits in the rewarded slot that the video has earned its reward.
        adslots::send(adslots::rewarded(), "VideoWatches");
    };
    LoadRewardedAd();
}

void IntiizeLovin_QZ::LoadInterstitialAd() { sdk_.loadInterstitial(interUnit()); }
bool IntiizeLovin_QZ::HasInterstitialAd() { return sdk_.isInterstitialReady(interUnit()); }
void IntiizeLovin_QZ::LoadRewardedAd() { sdk_.loadRewardedAd(rewardedUnit()); }
bool IntiizeLovin_QZ::HasRewardedAd() { return sdk_.isRewardedAdReady(rewardedUnit()); }

// The volume must be read and saved before it is set to 0. A second mute without a restore between
// them would save 0 and lose the player's level.
void IntiizeLovin_QZ::muteForAd() {
    float v = host::audio::masterVolume();
    host::prefs().setFloat("AudioListenerVolume", v);
    host::audio::setMasterVolume(0);
    record("AppLovin", "mute", {{"saved", v}});
}

// The saved value is read but not cleared, so the reward and the close of one video can both call
// this with the same result. With nothing saved the volume becomes 1.0.
void IntiizeLovin_QZ::restoreVolume() {
    float v = host::prefs().getFloat("AudioListenerVolume", 1.0f);
    host::audio::setMasterVolume(v);
    record("AppLovin", "restore", {{"volume", v}});
}

void IntiizeLovin_QZ::ShowInterstitialAd() {
    // Leaves before the mute, since no callback would follow to bring the sound back.
    if (!HasInterstitialAd()) return log("Ad not ready");
    report(AdType::Interstitial, AdAction::Show);
    muteForAd();
    sdk_.showInterstitial(interUnit());
}

void IntiizeLovin_QZ::ShowRewardedAd() {
    if (!HasRewardedAd()) return log("Ad not ready");
    // Muted before the show call, so a display failure reported from within it still finds the
    // volume saved.
    muteForAd();
    report(AdType::Rewarded, AdAction::Show);
    sdk_.showRewardedAd(rewardedUnit());
}

}  // namespace game
