#include "ads/AdNetworks.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/AdCard.h"
#include "ads/AdsCaller_QZ.h"
#include "ads/AssignAdIds_QZ.h"
#include "host/analytics/Analytics.h"
#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/net/Network.h"
#include "host/net/ServicesConfig.h"
#include "host/net/Web.h"
#include "host/services/PrefStore.h"
#include "host/services/Toasts.h"

namespace game {

using host::AdEvent;
using host::AdEventKind;
using host::AdFormat;
using host::engine;

namespace {

bool familyFlag() {
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    return ads ? ads->IsForFamily : false;
}

void record(const char* network, const std::string& call, nlohmann::json extra = nlohmann::json::object()) {
    host::Recorder* r = host::recorder();
    if (!r) return;
    nlohmann::json e = {{"event", "ad"}, {"network", network}, {"call", call}};
    e["consent"] = AdsInitilizer::PersonlizedAds;
    e["family"] = familyFlag();
    for (auto& [k, v] : extra.items()) e[k] = v;
    r->record(e);
}

void report(AdType t, AdAction a) {
    if (AddReporting* r = AddReporting::instace.get()) r->ReportAdEvent(t, a);
}

void log(const std::string& text) { engine().log.info(text); }

std::string serverFor(const char* network) {
    auto* config = engine().service<host::ServicesConfig>();
    if (!config) return {};
    auto it = config->adServers.find(network);
    return it == config->adServers.end() ? std::string{} : it->second;
}

const AssignAdIds_QZ* ids() { return AssignAdIds_QZ::instance.get(); }

// No ad before the consent panel has been answered.
bool consentGiven() { return host::prefs().getInt("PrivacyPolicy", 0) == 1; }

}  // namespace

// ------------------------------------------------------------ slots ---

namespace adslots {
host::Ref<host::Object> rewarded;
host::Ref<host::Object> interstitial;

bool send(host::Ref<host::Object>& slot, const char* message) {
    host::Object* o = slot.get();
    if (!o) return false;
    if (host::Recorder* r = host::recorder())
        r->record({{"event", "ad-message"}, {"message", message}, {"to", o->name}});
    engine().sendMessage(*o, message);
    return true;
}
}  // namespace adslots

// ------------------------------------------------------------- base ---

namespace {
host::WebClient* webClient() { return engine().service<host::WebClient>(); }

void traceTo(host::AdTransport& t) {
    t.onTrace = [](const nlohmann::json& j) {
        if (host::Recorder* r = host::recorder()) r->record(j);
    };
}
}  // namespace

void AdAdapter::invokeAfter(double seconds, std::function<void()> fn) { delayed_.push_back({seconds, std::move(fn)}); }

void AdAdapter::everyRealSeconds(double period, std::function<bool()> routine) {
    realPeriod_ = period;
    realRoutine_ = std::move(routine);
    realRepeat_ = period;
}

std::vector<double> AdAdapter::pendingDelays() const {
    std::vector<double> out;
    for (auto& d : delayed_) out.push_back(d.left);
    return out;
}

void AdAdapter::update(double dt, double realDt) {
    for (auto& d : delayed_) d.left -= dt;
    std::vector<std::function<void()>> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->left <= 1e-9) {
            due.push_back(std::move(it->fn));
            it = delayed_.erase(it);
        } else
            ++it;
    }
    for (auto& fn : due) fn();
    if (realRoutine_ && realRepeat_ >= 0) {
        realRepeat_ -= realDt;
        if (realRepeat_ <= 0) {
            if (realRoutine_())
                realRepeat_ = realPeriod_;
            else
                realRoutine_ = {};
        }
    }
    updateClient(dt);
}

// ------------------------------------------------------------ AdMob ---

IntitializeAdmobAds_QZ* IntitializeAdmobAds_QZ::_instance = nullptr;

IntitializeAdmobAds_QZ::IntitializeAdmobAds_QZ() : sdk_(webClient(), serverFor("admob")) {
    traceTo(sdk_.transport());
    _instance = this;
}
IntitializeAdmobAds_QZ::~IntitializeAdmobAds_QZ() {
    if (_instance == this) _instance = nullptr;
}

void IntitializeAdmobAds_QZ::RequestForFamily() { sdk_.setTagForUnderAgeOfConsent(familyFlag()); }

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
            everyRealSeconds(1.0, [this] {
                if (ids() && ids()->showBanner == ShowBannerEnum::showBanner && !bannerView) RequestBanner();
                if (bannerView) return false;
                report(AdType::Banner, AdAction::Request);
                return true;
            });
        }
        RequestAdmobInterstitial();
        CallRewardBasedVideo();
        IsInitialized = true;
    });
}

void IntitializeAdmobAds_QZ::RequestBanner() {
    if (!IsInitialized) {
        record("AdMob", "RequestBanner", {{"ignored", "AdMob has not started"}});
        return;
    }
    RequestForFamily();
    using Size = host::AdMobClient::BannerSize;
    BannerType type = ids() ? ids()->bannerType : BannerType::Simple_Banner;
    Size size = type == BannerType::Simple_Banner     ? Size::Standard
                : type == BannerType::Adaptive_Banner ? Size::AnchoredAdaptive
                                                      : Size::Smart;
    AdPosition p = ids() ? ids()->adsPosition : AdPosition::Bottom;
    bannerView_ = sdk_.createBanner(ids() ? ids()->admobBanner : "", size, host::AdMobClient::Position(int(p)));
    bannerView = true;
    bannerDestroyed = false;
    record("AdMob", "RequestBanner");
    bannerView_->onAdLoaded = [this] { HandleOnAdLoaded(); };
    bannerView_->onAdFailedToLoad = [this](const std::string& error) { HandleOnAdFailedToLoad(error); };
    bannerView_->onAdOpened = [this] { HandleOnAdOpened(); };
    bannerView_->onAdClosed = [this] { HandleOnAdClosed(); };
    bannerView_->load(loadRequest());
    ShowBanner();
}

void IntitializeAdmobAds_QZ::ShowBanner() {
    report(AdType::Banner, AdAction::Show);
    bannerVisible = bannerView && !bannerDestroyed;
    record("AdMob", "ShowBanner");
    if (bannerVisible && bannerView_) bannerView_->show();
}

void IntitializeAdmobAds_QZ::HideBanner() {
    bannerVisible = false;
    if (bannerView_) bannerView_->hide();
    record("AdMob", "HideBanner");
}

void IntitializeAdmobAds_QZ::DestoryBanner() {
    bannerVisible = false;
    bannerDestroyed = bannerView;  // the view is gone; the reference stays
    if (bannerView_) bannerView_->destroy();
    record("AdMob", "DestroyBanner");
}

void IntitializeAdmobAds_QZ::RequestAdmobInterstitial() {
    RequestForFamily();
    ++interstitialLoads;
    interstitial_ = sdk_.createInterstitial(ids() ? ids()->admobInterstial : "");
    interstitial_->onAdLoaded = [this] { HandleOnAdLoadedIntersital(); };
    interstitial_->onAdFailedToLoad = [this](const std::string& error) { HandleOnAdFailedToLoadIntersital(error); };
    interstitial_->onAdOpening = [this] { HandleOnAdOpenedIntersital(); };
    interstitial_->onAdClosed = [this] { HandleOnAdClosedIntersital(); };
    interstitial_->load(loadRequest());
}

bool IntitializeAdmobAds_QZ::HasAdmobInterstialAvaible() {
    if (!IsInitialized) return false;
    if (interstitial_ && interstitial_->isLoaded()) return true;
    RequestAdmobInterstitial();
    return false;
}

void IntitializeAdmobAds_QZ::ShowAdmobInterstialAd() {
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

bool IntitializeAdmobAds_QZ::HasRewardedAvaiable() {
    if (!IsInitialized) return false;
    if (rewardBasedVideo_ && rewardBasedVideo_->isLoaded()) return true;
    CallRewardBasedVideo();
    return false;
}

void IntitializeAdmobAds_QZ::ShowRewardedAds() {
    report(AdType::Rewarded, AdAction::Show);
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

void IntitializeAdmobAds_QZ::HandleOnAdLoadedIntersital() {
    report(AdType::Interstitial, AdAction::Loaded);
    log("HandleAdLoaded event received");
}
void IntitializeAdmobAds_QZ::HandleOnAdFailedToLoadIntersital(const std::string& error) {
    log("HandleFailedToReceiveAd event received with message: " + error);
    host::GameAnalytics::addAdEvent(host::GAAdAction::FailedShow, host::GAAdType::Interstitial, "admob", "GA");
}
void IntitializeAdmobAds_QZ::HandleOnAdOpenedIntersital() { log("HandleAdOpened event received"); }
void IntitializeAdmobAds_QZ::HandleOnAdClosedIntersital() {
    adslots::send(adslots::interstitial, "AdWatched");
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
    adslots::send(adslots::rewarded, "RewardedVideoFailed");
    log("HandleRewardBasedVideoFailedToLoad event received with message: " + error);
}
void IntitializeAdmobAds_QZ::HandleRewardBasedVideoOpened() { log("HandleRewardBasedVideoOpened event received"); }
void IntitializeAdmobAds_QZ::HandleRewardBasedVideoRewarded(const host::AdMobClient::Reward& reward) {
    host::GameAnalytics::addAdEvent(host::GAAdAction::RewardReceived, host::GAAdType::RewardedVideo, "admob", "GA");
    adslots::send(adslots::rewarded, "VideoWatches");
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", reward.amount);
    log(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " + reward.type);
    if (rewardBasedVideo_) rewardBasedVideo_->destroy();
    LoadRewardBasedVideo();
}
void IntitializeAdmobAds_QZ::HandleRewardBasedVideoClosed() {
    adslots::send(adslots::rewarded, "RewardedVideoFailed");
    log("HandleRewardBasedVideoClosed event received");
}

// -------------------------------------------------------------- MAX ---

IntiizeLovin_QZ* IntiizeLovin_QZ::instance = nullptr;

IntiizeLovin_QZ::IntiizeLovin_QZ() : sdk_(webClient(), serverFor("applovin")) {
    traceTo(sdk_.transport());
    instance = this;
}
IntiizeLovin_QZ::~IntiizeLovin_QZ() {
    if (instance == this) instance = nullptr;
}

std::string IntiizeLovin_QZ::interUnit() const { return ids() ? ids()->LovinInter : ""; }
std::string IntiizeLovin_QZ::rewardedUnit() const { return ids() ? ids()->LovinRewarded : ""; }

void IntiizeLovin_QZ::CallAds() {
    sdk_.onSdkInitialized = [this] {
        log("MAX SDK Initialized");
        InitializeInterstitialAds();
        InitializeRewardedAds();
    };
    sdk_.setHasUserConsent(AdsInitilizer::PersonlizedAds);
    sdk_.setIsAgeRestrictedUser(familyFlag());
    sdk_.setSdkKey(AssignAdIds_QZ::_lovinid);
    sdk_.initializeSdk();
}

void IntiizeLovin_QZ::InitializeInterstitialAds() {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    sdk_.onInterstitialLoaded = [this](const std::string&, const host::AdMaxClient::AdInfo&) {
        log("Interstitial loaded");
        report(AdType::Interstitial, AdAction::Loaded);
        interstitialRetryAttempt = 0;
    };
    sdk_.onInterstitialLoadFailed = [this](const std::string& unit, const host::AdMaxClient::ErrorInfo& error) {
        log(unit + "InterstitialAdUnitId");
        log(std::string("Interstitial failed to load with error code: ") + host::AdMaxClient::codeName(error.code));
        restoreVolume();
        ++interstitialRetryAttempt;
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
        host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "Applovin", "AL");
        restoreVolume();
        log("Interstitial dismissed");
        // An item waiting for an interstitial opens when this one is over, as with the other networks.
        adslots::send(adslots::interstitial, "AdWatched");
        LoadInterstitialAd();
    };
    sdk_.onInterstitialClicked = [](const std::string&, const host::AdMaxClient::AdInfo&) {
        report(AdType::Interstitial, AdAction::Clicked);
        host::GameAnalytics::addAdEvent(A::Clicked, T::Interstitial, "Applovin", "AL");
        log("Ad clicked");
    };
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
        adslots::send(adslots::rewarded, "VideoWatches");
    };
    LoadRewardedAd();
}

void IntiizeLovin_QZ::LoadInterstitialAd() { sdk_.loadInterstitial(interUnit()); }
bool IntiizeLovin_QZ::HasInterstitalAd() { return sdk_.isInterstitialReady(interUnit()); }
void IntiizeLovin_QZ::LoadRewardedAd() { sdk_.loadRewardedAd(rewardedUnit()); }
bool IntiizeLovin_QZ::HasRewardedAd() { return sdk_.isRewardedAdReady(rewardedUnit()); }

void IntiizeLovin_QZ::muteForAd() {
    float v = host::audio::masterVolume();
    host::prefs().setFloat("AudioListenerVolume", v);
    host::audio::setMasterVolume(0);
    record("AppLovin", "mute", {{"saved", v}});
}

void IntiizeLovin_QZ::restoreVolume() {
    float v = host::prefs().getFloat("AudioListenerVolume", 1.0f);
    host::audio::setMasterVolume(v);
    record("AppLovin", "restore", {{"volume", v}});
}

void IntiizeLovin_QZ::ShowInterstitialAd() {
    if (!HasInterstitalAd()) return log("Ad not ready");
    report(AdType::Interstitial, AdAction::Show);
    muteForAd();
    sdk_.showInterstitial(interUnit());
}

void IntiizeLovin_QZ::ShowRewardedAd() {
    if (!HasRewardedAd()) return log("Ad not ready");
    muteForAd();
    report(AdType::Rewarded, AdAction::Show);
    sdk_.showRewardedAd(rewardedUnit());
}

// ------------------------------------------------------- ironSource ---

InitializeIronSource_QZ* InitializeIronSource_QZ::instance = nullptr;
namespace {
void zlog(const std::string& text) { log("zelto-script: " + text); }
}  // namespace

InitializeIronSource_QZ::InitializeIronSource_QZ() : sdk_(webClient(), serverFor("ironsource")) {
    traceTo(sdk_.transport());
    instance = this;
    subscribe();
}
InitializeIronSource_QZ::~InitializeIronSource_QZ() {
    if (instance == this) instance = nullptr;
}

void InitializeIronSource_QZ::subscribe() {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    using Error = host::AdIronSourceClient::Error;
    using Placement = host::AdIronSourceClient::Placement;
    auto& s = sdk_;
    s.onRewardedVideoAvailabilityChanged = [](bool available) {
        zlog(std::string("I got RewardedVideoAvailabilityChangedEvent, value = ") + (available ? "True" : "False"));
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
        adslots::send(adslots::rewarded, "VideoWatches");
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
    s.onInterstitialAdClosed = [this] {
        host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "IronSource", "IS");
        adslots::send(adslots::interstitial, "AdWatched");
        LoadIronInter();
        zlog("I got InterstitialAdClosedEvent");
    };
}

void InitializeIronSource_QZ::CallAds() {
    sdk_.setConsent(AdsInitilizer::PersonlizedAds);
    sdk_.setMetaData("is_child_directed", familyFlag() ? "true" : "false");
    sdk_.init(ids() ? ids()->ironSourceID : "");
    LoadIronInter();
}

void InitializeIronSource_QZ::LoadIronInter() { sdk_.loadInterstitial(); }
bool InitializeIronSource_QZ::HasIronSourceInter() { return sdk_.isInterstitialReady(); }
bool InitializeIronSource_QZ::HasIronSourceRewarded() { return sdk_.isRewardedVideoAvailable(); }

void InitializeIronSource_QZ::ShowIronInter() {
    if (!HasIronSourceInter()) return zlog("IronSource.Agent.isInterstitialReady - False");
    report(AdType::Interstitial, AdAction::Show);
    sdk_.showInterstitial();
}

void InitializeIronSource_QZ::ShowIronRewarded() {
    if (!HasIronSourceRewarded()) return zlog("IronSource.Agent.isRewardedVideoAvailable - False");
    report(AdType::Rewarded, AdAction::Show);
    sdk_.showRewardedVideo();
}

// --------------------------------------------------- vendor network ---

IntitializeZeltoAds_QZ* IntitializeZeltoAds_QZ::instance = nullptr;
std::function<void()> IntitializeZeltoAds_QZ::OnRewardedAdFinished;
std::function<void()> IntitializeZeltoAds_QZ::OnVideoAdFinished;

IntitializeZeltoAds_QZ::IntitializeZeltoAds_QZ() : sdk_(webClient(), serverFor("zelto")) {
    traceTo(sdk_.transport());
    instance = this;
}
IntitializeZeltoAds_QZ::~IntitializeZeltoAds_QZ() {
    sdk_.removeListener(this);
    if (instance == this) instance = nullptr;
}

void IntitializeZeltoAds_QZ::CallAds() {
    sdk_.definePlacement(myPlacementIdRewarded, AdFormat::Rewarded);
    sdk_.definePlacement(myPlacementIdVideo, AdFormat::Interstitial);
    sdk_.definePlacement(mybannerPlacement, AdFormat::Banner);
    sdk_.addListener(this);
    sdk_.setMetaData("gdpr", "consent", AdsInitilizer::PersonlizedAds ? "true" : "false");
    sdk_.setMetaData("privacy", "mode", familyFlag() ? "app" : "none");
    sdk_.initialize(ids() ? ids()->zeltoId : "", ids() ? ids()->IsTestModeForZeltoAds : false);
    sdk_.load(myPlacementIdRewarded);
    sdk_.load(myPlacementIdVideo);
    IsInitialized = true;
}

bool IntitializeZeltoAds_QZ::HasVideoAd() { return IsInitialized && IsVideoAdLoaded; }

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
        adslots::send(adslots::interstitial, "AdWatched");
        log("video ad Skipped loading it again ");
        sdk_.load(myPlacementIdVideo);
    } else if (rewarded) {
        host::GameAnalytics::addAdEvent(A::RewardReceived, T::RewardedVideo, "ZeltoAds", "ZA");
        if (OnRewardedAdFinished) OnRewardedAdFinished();
        IsRewardedLoaded = false;
        adslots::send(adslots::rewarded, "VideoWatches");
        log("rewasrded ad finished loading it again ");
        sdk_.load(myPlacementIdRewarded);
    } else if (video) {
        host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "ZeltoAds", "ZA");
        if (OnVideoAdFinished) OnVideoAdFinished();
        IsVideoAdLoaded = false;
        adslots::send(adslots::interstitial, "AdWatched");
        log("video ad finished loading it again ");
        sdk_.load(myPlacementIdVideo);
    }
}

// ---------------------------------------------------- the free calls ---

namespace adnet {

namespace {

struct Adapters {
    std::unique_ptr<IntitializeAdmobAds_QZ> admob;
    std::unique_ptr<InitializeIronSource_QZ> iron;
    std::unique_ptr<IntitializeZeltoAds_QZ> zelto;
    std::unique_ptr<IntiizeLovin_QZ> lovin;
    bool started[4] = {false, false, false, false};
};
std::unique_ptr<Adapters> g;

Adapters& all() {
    if (!g) {
        g = std::make_unique<Adapters>();
        g->admob = std::make_unique<IntitializeAdmobAds_QZ>();
        g->iron = std::make_unique<InitializeIronSource_QZ>();
        g->zelto = std::make_unique<IntitializeZeltoAds_QZ>();
        g->lovin = std::make_unique<IntiizeLovin_QZ>();
    }
    return *g;
}

AdAdapter& adapter(Network n) {
    Adapters& a = all();
    switch (n) {
        case Network::AdMob: return *a.admob;
        case Network::IronSource: return *a.iron;
        case Network::Zelto: return *a.zelto;
        case Network::AppLovin: return *a.lovin;
    }
    return *a.admob;
}

// Nothing new comes on screen before consent or over another ad.
bool mayShow(Network n, const char* call) {
    if (!consentGiven()) {
        record(nameOf(n), call, {{"refused", "before consent"}});
        return false;
    }
    if (adOnScreen()) {
        record(nameOf(n), call, {{"refused", "an ad is on screen"}});
        return false;
    }
    return true;
}

}  // namespace

const char* nameOf(Network n) {
    switch (n) {
        case Network::AdMob: return "AdMob";
        case Network::IronSource: return "ironSource";
        case Network::Zelto: return "Zelto";
        case Network::AppLovin: return "AppLovin";
    }
    return "?";
}

void start(Network n) {
    Adapters& a = all();
    if (a.started[int(n)]) return;
    a.started[int(n)] = true;
    if (!adapter(n).transport().hasServer()) {
        // A network without an ad server (the shipped settings) is never started: it asks nothing and logs nothing.
        record(nameOf(n), "CallAds", {{"ignored", "no ad server"}});
        return;
    }
    record(nameOf(n), "CallAds");
    switch (n) {
        case Network::AdMob: a.admob->CallAds(); break;
        case Network::IronSource: a.iron->CallAds(); break;
        case Network::Zelto: a.zelto->CallAds(); break;
        case Network::AppLovin: a.lovin->CallAds(); break;
    }
}
bool started(Network n) { return g && g->started[int(n)]; }

bool hasInterstitial(Network n) {
    Adapters& a = all();
    bool answer = false;
    switch (n) {
        case Network::AdMob: answer = a.admob->HasAdmobInterstialAvaible(); break;
        case Network::IronSource: answer = a.iron->HasIronSourceInter(); break;
        case Network::Zelto: answer = a.zelto->HasVideoAd(); break;
        case Network::AppLovin: answer = a.lovin->HasInterstitalAd(); break;
    }
    record(nameOf(n), "HasInterstitial", {{"answer", answer}});
    return answer;
}

void showInterstitial(Network n) {
    if (!mayShow(n, "ShowInterstitial")) return;
    record(nameOf(n), "ShowInterstitial");
    Adapters& a = all();
    switch (n) {
        case Network::AdMob: a.admob->ShowAdmobInterstialAd(); break;
        case Network::IronSource: a.iron->ShowIronInter(); break;
        case Network::Zelto: a.zelto->ShowInterstitialAd(); break;
        case Network::AppLovin: a.lovin->ShowInterstitialAd(); break;
    }
}

void loadInterstitial(Network n) {
    record(nameOf(n), "LoadInterstitial");
    Adapters& a = all();
    switch (n) {
        case Network::AdMob: a.admob->RequestAdmobInterstitial(); break;
        case Network::IronSource: a.iron->LoadIronInter(); break;
        case Network::Zelto: a.zelto->sdk().load(a.zelto->myPlacementIdVideo); break;
        case Network::AppLovin: a.lovin->LoadInterstitialAd(); break;
    }
}

bool hasRewarded(Network n) {
    Adapters& a = all();
    bool answer = false;
    switch (n) {
        case Network::AdMob: answer = a.admob->HasRewardedAvaiable(); break;
        case Network::IronSource: answer = a.iron->HasIronSourceRewarded(); break;
        case Network::Zelto: answer = a.zelto->HasRewardedVideoAd(); break;
        case Network::AppLovin: answer = a.lovin->HasRewardedAd(); break;
    }
    record(nameOf(n), "HasRewarded", {{"answer", answer}});
    return answer;
}

void showRewarded(Network n) {
    if (!mayShow(n, "ShowRewarded")) return;
    record(nameOf(n), "ShowRewarded");
    Adapters& a = all();
    switch (n) {
        case Network::AdMob: a.admob->ShowRewardedAds(); break;
        case Network::IronSource: a.iron->ShowIronRewarded(); break;
        case Network::Zelto: a.zelto->ShowRewardedVideo(); break;
        case Network::AppLovin: a.lovin->ShowRewardedAd(); break;
    }
}

bool bannerExists() { return g && g->admob->bannerView; }
bool bannerVisible() { return g && g->admob->bannerVisible; }
void requestBanner() { all().admob->RequestBanner(); }
void showBanner() { all().admob->ShowBanner(); }
void hideBanner() { all().admob->HideBanner(); }
void destroyBanner() { all().admob->DestoryBanner(); }

void toast(const std::string& text) {
    if (host::Recorder* r = host::recorder()) r->record({{"event", "toast"}, {"text", text}});
    if (host::Toasts* t = host::toasts()) t->show(text, 3.5f);
}

void update(double dt, double realDt) {
    if (!g) return;
    for (Network n : {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin})
        adapter(n).update(dt, realDt);
    host::AdTransport* on = adOnScreen();
    adcard::sync(on, on ? serverFor(on->network().c_str()).c_str() : "");
    // The banner strip: AdMob's banner view, else the vendor network's banner, never under a card.
    adcard::Banner banner;
    IntitializeAdmobAds_QZ& admob = *g->admob;
    IntitializeZeltoAds_QZ& zelto = *g->zelto;
    if (const host::AdMobClient::BannerView* b = admob.shownBanner(); b && admob.transport().bannerShowing()) {
        using P = host::AdMobClient::Position;
        banner.showing = true;
        banner.top = b->position() == P::Top || b->position() == P::TopLeft || b->position() == P::TopRight;
        banner.creative = admob.transport().bannerCreative();
        banner.server = serverFor("admob");
    } else if (zelto.transport().bannerShowing()) {
        using P = host::AdZeltoClient::BannerPosition;
        P p = zelto.sdk().bannerPosition();
        banner.showing = true;
        banner.top = p == P::TOP_LEFT || p == P::TOP_CENTER || p == P::TOP_RIGHT;
        banner.creative = zelto.transport().bannerCreative();
        banner.server = serverFor("zelto");
    }
    banner.showing = banner.showing && !on;
    adcard::syncBanner(banner);
}

host::AdTransport* adOnScreen() {
    if (!g) return nullptr;
    for (Network n : {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin})
        if (adapter(n).transport().showing()) return &adapter(n).transport();
    return nullptr;
}

void setChoice(std::optional<host::AdChoice> c) {
    for (Network n : {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin})
        adapter(n).transport().setChoice(c);
}

host::AdTransport* transport(Network n) { return g ? &adapter(n).transport() : nullptr; }

void reset() {
    adcard::reset();
    g.reset();
}

}  // namespace adnet
}  // namespace game
