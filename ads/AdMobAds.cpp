/*
 * Runs three AdMob ad formats through one client, sdk_. A request makes a new ad object, keeps it
 * in a shared_ptr member, attaches handlers that call back into this adapter, and then loads it.
 * CallAds has to come first, because banner requests and the availability queries do nothing
 * useful until IsInitialized is set. Outcomes leave by three ways: ad reports, GameAnalytics
 * events and named messages to the slots in adslots, where the waiting flow hears them. A closed
 * interstitial and an earned reward both request their successor.
 */
#include "ads/AdMobAds.h"

#include <cstdio>

#include "ads/AssignAdIds_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/core/Engine.h"

namespace game {

using namespace adkit;

IntitializeAdmobAds_QZ::IntitializeAdmobAds_QZ() : sdk_(webClient(), serverFor("admob")) { traceTo(sdk_.transport()); }
IntitializeAdmobAds_QZ::~IntitializeAdmobAds_QZ() = default;

void IntitializeAdmobAds_QZ::RequestForFamily() { sdk_.setTagForUnderAgeOfConsent(familyFlag()); }

// The consent flag is read anew for each load, so a changed answer counts from the next request
// on, not for an ad already held.
host::AdMobClient::Request IntitializeAdmobAds_QZ::loadRequest() const {
    // "npa" asks for non-personalised ads: it is "1" unless the user agreed to personalised ones.
    return {{{"npa", AdsInitilizer::PersonlizedAds ? "0" : "1"}}};
}

void IntitializeAdmobAds_QZ::CallAds() {
    RequestForFamily();
    sdk_.initialize([this] {
        // The banner routine: a request report, 1 s of real time, a banner request, until a banner exists.
        if (!bannerView) {
            report(AdType::Banner, AdAction::Request);
            // Returning true asks for another round, false ends the routine. With the banner
            // setting on from the start there is one report at once and a request at 1 s. If the
            // setting is switched on at 2.5 s, reports go out at 0, 1 and 2 s and the request
            // follows at 3 s.
            everyRealSeconds(1.0, [this] {
                if (ids() && ids()->showBanner == ShowBannerEnum::showBanner && !bannerView) RequestBanner();
                if (bannerView) return false;
                report(AdType::Banner, AdAction::Request);
                return true;
            });
        }
        RequestAdmobInterstitial();
        CallRewardBasedVideo();
        // The two loads above do not look at this flag, but RequestBanner does. The banner
        // routine's first round comes a second later and so finds it set.
        IsInitialized = true;
    });
}

void IntitializeAdmobAds_QZ::RequestBanner() {
    if (!IsInitialized) {
        record("AdMob", "RequestBanner", {{"ignored", "AdMob has not started"}});
        return;
    }
    // Passed on again before each request, so the family flag in force now applies, not the one
    // from the start.
    RequestForFamily();
    using Size = host::AdMobClient::BannerSize;
    BannerType type = ids() ? ids()->bannerType : BannerType::Simple_Banner;
    // Any type besides the simple and the adaptive one becomes Smart. Without ids the type is
    // Simple_Banner, which gives Standard at the bottom.
    Size size = type == BannerType::Simple_Banner     ? Size::Standard
                : type == BannerType::Adaptive_Banner ? Size::AnchoredAdaptive
                                                      : Size::Smart;
    AdPosition p = ids() ? ids()->adsPosition : AdPosition::Bottom;
    // The position is handed over by number, so AdPosition must keep its values in step with the
    // client's Position.
    bannerView_ = sdk_.createBanner(ids() ? ids()->admobBanner : "", size, host::AdMobClient::Position(int(p)));
    // Set before the load has answered: it says that a view was made, not that an ad came. The
    // routine in CallAds therefore ends here even if the load fails later.
    bannerView = true;
    bannerDestroyed = false;
    record("AdMob", "RequestBanner");
    // The handlers are attached before load(), so an answer that comes during the call still finds
    // them. They hold a bare this, so the adapter must outlive the view's events.
    bannerView_->onAdLoaded = [this] { HandleOnAdLoaded(); };
    bannerView_->onAdFailedToLoad = [this](const std::string& error) { HandleOnAdFailedToLoad(error); };
    bannerView_->onAdOpened = [this] { HandleOnAdOpened(); };
    bannerView_->onAdClosed = [this] { HandleOnAdClosed(); };
    bannerView_->load(loadRequest());
    ShowBanner();
}

void IntitializeAdmobAds_QZ::ShowBanner() {
    report(AdType::Banner, AdAction::Show);
    // After DestroyBanner this stays false, and the view is not shown again, until RequestBanner
    // makes a new one and clears bannerDestroyed.
    bannerVisible = bannerView && !bannerDestroyed;
    record("AdMob", "ShowBanner");
    if (bannerVisible && bannerView_) bannerView_->show();
}

void IntitializeAdmobAds_QZ::HideBanner() {
    bannerVisible = false;
    if (bannerView_) bannerView_->hide();
    record("AdMob", "HideBanner");
}

void IntitializeAdmobAds_QZ::DestroyBanner() {
    bannerVisible = false;
    // Stays false when no banner was ever made, so destroying nothing leaves no mark.
    bannerDestroyed = bannerView;  // the view is gone; the reference stays
    if (bannerView_) bannerView_->destroy();
    record("AdMob", "DestroyBanner");
}

void IntitializeAdmobAds_QZ::RequestAdmobInterstitial() {
    RequestForFamily();
    // Counts requests, not ads that arrived.
    ++interstitialLoads;
    interstitial_ = sdk_.createInterstitial(ids() ? ids()->admobInterstial : "");
    interstitial_->onAdLoaded = [this] { HandleOnAdLoadedInterstitial(); };
    interstitial_->onAdFailedToLoad = [this](const std::string& error) { HandleOnAdFailedToLoadInterstitial(error); };
    interstitial_->onAdOpening = [this] { HandleOnAdOpenedInterstitial(); };
    interstitial_->onAdClosed = [this] { HandleOnAdClosedInterstitial(); };
    interstitial_->load(loadRequest());
}

// Asking has a side effect: when no loaded ad is held, a request goes out and the answer is still
// false. A later call can then find the ad ready.
bool IntitializeAdmobAds_QZ::HasAdmobInterstitialAvailable() {
    if (!IsInitialized) return false;
    if (interstitial_ && interstitial_->isLoaded()) return true;
    RequestAdmobInterstitial();
    return false;
}

void IntitializeAdmobAds_QZ::ShowAdmobInterstitialAd() {
    report(AdType::Interstitial, AdAction::Show);
    if (interstitial_) interstitial_->show();
}

void IntitializeAdmobAds_QZ::CallRewardBasedVideo() {
    RequestForFamily();
    ++rewardedLoads;
    rewardBasedVideo_ = sdk_.createRewarded(ids() ? ids()->admobRewarded : "");
    rewardBasedVideo_->onAdLoaded = [this] { HandleRewardBasedVideoLoaded(); };
    rewardBasedVideo_->onAdFailedToLoad = [this](const std::string& e) { HandleRewardBasedVideoFailedToLoad(e); };
    // A video that cannot show has not come either: the requester hears the failure.
    rewardBasedVideo_->onAdFailedToShow = [this](const std::string& e) { HandleRewardBasedVideoFailedToLoad(e); };
    rewardBasedVideo_->onAdOpening = [this] { HandleRewardBasedVideoOpened(); };
    rewardBasedVideo_->onUserEarnedReward = [this](const host::AdMobClient::Reward& r) {
        HandleRewardBasedVideoRewarded(r);
    };
    rewardBasedVideo_->onAdClosed = [this] { HandleRewardBasedVideoClosed(); };
    rewardBasedVideo_->load(loadRequest());
}

// Works like the interstitial query: a miss requests a video and answers false.
bool IntitializeAdmobAds_QZ::HasRewardedAvailable() {
    if (!IsInitialized) return false;
    if (rewardBasedVideo_ && rewardBasedVideo_->isLoaded()) return true;
    CallRewardBasedVideo();
    return false;
}

void IntitializeAdmobAds_QZ::ShowRewardedAds() {
    report(AdType::Rewarded, AdAction::Show);
    // Cleared before the show, because the closed handler reads it. A true left over from an
    // earlier video would hide this one's failure.
    rewardPaid_ = false;
    if (rewardBasedVideo_) rewardBasedVideo_->show();
}

void IntitializeAdmobAds_QZ::HandleOnAdLoaded() {
    report(AdType::Banner, AdAction::Loaded);
    log("HandleAdLoaded event received");
}
void IntitializeAdmobAds_QZ::HandleOnAdFailedToLoad(const std::string& error) {
    log("HandleFailedToReceiveAd event received with message: " + error);
}
void IntitializeAdmobAds_QZ::HandleOnAdOpened() { log("HandleAdOpened event received"); }
void IntitializeAdmobAds_QZ::HandleOnAdClosed() { log("HandleAdClosed event received"); }

void IntitializeAdmobAds_QZ::HandleOnAdLoadedInterstitial() {
    report(AdType::Interstitial, AdAction::Loaded);
    log("HandleAdLoaded event received");
}
// A failed load is counted as FailedShow in GameAnalytics. The interstitial slot gets no message
// about it.
void IntitializeAdmobAds_QZ::HandleOnAdFailedToLoadInterstitial(const std::string& error) {
    log("HandleFailedToReceiveAd event received with message: " + error);
    host::GameAnalytics::addAdEvent(host::GAAdAction::FailedShow, host::GAAdType::Interstitial, "admob", "GA");
}
void IntitializeAdmobAds_QZ::HandleOnAdOpenedInterstitial() { log("HandleAdOpened event received"); }
// The waiting flow is told first, then the used ad is destroyed and the next one requested.
// GameAnalytics counts the show here, at the close, not at the opening.
void IntitializeAdmobAds_QZ::HandleOnAdClosedInterstitial() {
    adslots::send(adslots::interstitial(), "AdWatched");
    if (interstitial_) interstitial_->destroy();
    RequestAdmobInterstitial();
    host::GameAnalytics::addAdEvent(host::GAAdAction::Show, host::GAAdType::Interstitial, "admob", "GA");
    log("HandleAdClosed event received");
}

void IntitializeAdmobAds_QZ::HandleRewardBasedVideoLoaded() {
    log("HandleRewardBasedVideoLoaded event received");
    report(AdType::Rewarded, AdAction::Loaded);
}
void IntitializeAdmobAds_QZ::HandleRewardBasedVideoFailedToLoad(const std::string& error) {
    adslots::send(adslots::rewarded(), "RewardedVideoFailed");
    log("HandleRewardBasedVideoFailedToLoad event received with message: " + error);
}
void IntitializeAdmobAds_QZ::HandleRewardBasedVideoOpened() { log("HandleRewardBasedVideoOpened event received"); }
void IntitializeAdmobAds_QZ::HandleRewardBasedVideoRewarded(const host::AdMobClient::Reward& reward) {
    host::GameAnalytics::addAdEvent(host::GAAdAction::RewardReceived, host::GAAdType::RewardedVideo, "admob", "GA");
    // A close that follows finds this true and sends no failure. A video closed without a reward
    // sends RewardedVideoFailed and no VideoWatches.
    rewardPaid_ = true;
    adslots::send(adslots::rewarded(), "VideoWatches");
    char amount[32];
    // %g keeps six significant digits and drops trailing zeros: 10.0 reads "10" and 0.5 reads
    // "0.5". Its longest results are far shorter than the 32 bytes.
    std::snprintf(amount, sizeof amount, "%g", reward.amount);
    log(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " + reward.type);
    if (rewardBasedVideo_) rewardBasedVideo_->destroy();
    LoadRewardBasedVideo();
}
void IntitializeAdmobAds_QZ::HandleRewardBasedVideoClosed() {
    // Closed before its reward: the requester hears of the failure; a paid video is no failure.
    if (!rewardPaid_) adslots::send(adslots::rewarded(), "RewardedVideoFailed");
    rewardPaid_ = false;
    log("HandleRewardBasedVideoClosed event received");
}

}  // namespace game
