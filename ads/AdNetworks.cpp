#include "ads/AdNetworks.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/AdCard.h"
#include "ads/AdsCaller_QZ.h"
#include "ads/AssignAdIds_QZ.h"
#include "host/audio/AudioSource.h"
#include "host/core/Engine.h"
#include "host/core/Object.h"
#include "host/services/Analytics.h"
#include "host/services/Network.h"
#include "host/services/PrefStore.h"
#include "host/services/ServicesConfig.h"
#include "host/services/Toasts.h"
#include "host/services/Web.h"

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

AdAdapter::AdAdapter(const char* network)
    : client_(std::make_unique<host::AdClient>(network, engine().service<host::WebClient>(), serverFor(network))) {
    client_->onEvent = [this](const AdEvent& e) { onEvent(e); };
    client_->onTrace = [](const nlohmann::json& j) {
        if (host::Recorder* r = host::recorder()) r->record(j);
    };
}

void AdAdapter::invokeAfter(double seconds, std::function<void()> fn) { delayed_.push_back({seconds, std::move(fn)}); }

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
                realRepeat_ = 1.0;
            else
                realRoutine_ = {};
        }
    }
    client_->update(dt);
}

// ------------------------------------------------------------ AdMob ---

IntitializeAdmobAds_QZ* IntitializeAdmobAds_QZ::_instance = nullptr;

IntitializeAdmobAds_QZ::IntitializeAdmobAds_QZ() : AdAdapter("admob") { _instance = this; }
IntitializeAdmobAds_QZ::~IntitializeAdmobAds_QZ() {
    if (_instance == this) _instance = nullptr;
}

void IntitializeAdmobAds_QZ::CallAds() {
    client_->start(ids() ? ids()->admobAppID : "", AdsInitilizer::PersonlizedAds, familyFlag(), [this] {
        // The banner routine: a request report, 1 s of real time, a banner request, until a banner exists.
        realRoutine_ = [this] {
            if (bannerView) return false;
            report(AdType::Banner, AdAction::Request);
            if (ids() && ids()->showBanner == ShowBannerEnum::showBanner && !bannerView) RequestBanner();
            return !bannerView;
        };
        if (!bannerView) {
            report(AdType::Banner, AdAction::Request);
            realRepeat_ = 1.0;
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
    client_->setFamily(familyFlag());
    client_->setConsent(AdsInitilizer::PersonlizedAds);
    bannerView = true;
    bannerDestroyed = false;
    record("AdMob", "RequestBanner");
    client_->load(AdFormat::Banner, ids() ? ids()->admobBanner : "");
    ShowBanner();
}

void IntitializeAdmobAds_QZ::ShowBanner() {
    report(AdType::Banner, AdAction::Show);
    bannerVisible = bannerView && !bannerDestroyed;
    record("AdMob", "ShowBanner");
    std::string unit = ids() ? ids()->admobBanner : "";
    if (bannerVisible && client_->isReady(AdFormat::Banner, unit)) client_->show(AdFormat::Banner, unit);
}

void IntitializeAdmobAds_QZ::HideBanner() {
    bannerVisible = false;
    client_->hideBanner();
    record("AdMob", "HideBanner");
}

void IntitializeAdmobAds_QZ::DestoryBanner() {
    bannerVisible = false;
    bannerDestroyed = bannerView;  // the view is gone; the reference stays
    client_->hideBanner();
    record("AdMob", "DestroyBanner");
}

void IntitializeAdmobAds_QZ::RequestAdmobInterstitial() {
    client_->setFamily(familyFlag());
    client_->setConsent(AdsInitilizer::PersonlizedAds);
    ++interstitialLoads;
    client_->load(AdFormat::Interstitial, ids() ? ids()->admobInterstial : "");
}

bool IntitializeAdmobAds_QZ::HasAdmobInterstialAvaible() {
    if (!IsInitialized) return false;
    if (client_->isReady(AdFormat::Interstitial, ids() ? ids()->admobInterstial : "")) return true;
    RequestAdmobInterstitial();
    return false;
}

void IntitializeAdmobAds_QZ::ShowAdmobInterstialAd() {
    report(AdType::Interstitial, AdAction::Show);
    client_->show(AdFormat::Interstitial, ids() ? ids()->admobInterstial : "");
}

void IntitializeAdmobAds_QZ::CallRewardBasedVideo() {
    client_->setFamily(familyFlag());
    client_->setConsent(AdsInitilizer::PersonlizedAds);
    ++rewardedLoads;
    client_->load(AdFormat::Rewarded, ids() ? ids()->admobRewarded : "");
}

bool IntitializeAdmobAds_QZ::HasRewardedAvaiable() {
    if (!IsInitialized) return false;
    if (client_->isReady(AdFormat::Rewarded, ids() ? ids()->admobRewarded : "")) return true;
    CallRewardBasedVideo();
    return false;
}

void IntitializeAdmobAds_QZ::ShowRewardedAds() {
    report(AdType::Rewarded, AdAction::Show);
    client_->show(AdFormat::Rewarded, ids() ? ids()->admobRewarded : "");
}

void IntitializeAdmobAds_QZ::onEvent(const AdEvent& e) {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    switch (e.format) {
        case AdFormat::Banner:
            if (e.kind == AdEventKind::Loaded) {
                report(AdType::Banner, AdAction::Loaded);
                log("HandleAdLoaded event received");
                if (bannerVisible) client_->show(AdFormat::Banner, e.unit);
            } else if (e.kind == AdEventKind::FailedToLoad) {
                log("HandleFailedToReceiveAd event received with message: " + e.error);
            }
            break;
        case AdFormat::Interstitial:
            if (e.kind == AdEventKind::Loaded) {
                report(AdType::Interstitial, AdAction::Loaded);
                log("HandleAdLoaded event received");
            } else if (e.kind == AdEventKind::FailedToLoad) {
                log("HandleFailedToReceiveAd event received with message: " + e.error);
                host::GameAnalytics::addAdEvent(A::FailedShow, T::Interstitial, "admob", "GA");
            } else if (e.kind == AdEventKind::Shown) {
                log("HandleAdOpened event received");
            } else if (e.kind == AdEventKind::Closed) {
                adslots::send(adslots::interstitial, "AdWatched");
                RequestAdmobInterstitial();
                host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "admob", "GA");
                log("HandleAdClosed event received");
            }
            break;
        case AdFormat::Rewarded:
            if (e.kind == AdEventKind::Loaded) {
                log("HandleRewardBasedVideoLoaded event received");
                report(AdType::Rewarded, AdAction::Loaded);
            } else if (e.kind == AdEventKind::FailedToLoad || e.kind == AdEventKind::FailedToShow) {
                adslots::send(adslots::rewarded, "RewardedVideoFailed");
                log("HandleRewardBasedVideoFailedToLoad event received with message: " + e.error);
            } else if (e.kind == AdEventKind::Shown) {
                log("HandleRewardBasedVideoOpened event received");
            } else if (e.kind == AdEventKind::RewardEarned) {
                host::GameAnalytics::addAdEvent(A::RewardReceived, T::RewardedVideo, "admob", "GA");
                adslots::send(adslots::rewarded, "VideoWatches");
                char amount[32];
                std::snprintf(amount, sizeof amount, "%g", e.rewardAmount);
                log(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " + e.rewardType);
                LoadRewardBasedVideo();
            } else if (e.kind == AdEventKind::Closed) {
                adslots::send(adslots::rewarded, "RewardedVideoFailed");
                log("HandleRewardBasedVideoClosed event received");
            }
            break;
    }
}

// -------------------------------------------------------------- MAX ---

IntiizeLovin_QZ* IntiizeLovin_QZ::instance = nullptr;

IntiizeLovin_QZ::IntiizeLovin_QZ() : AdAdapter("applovin") { instance = this; }
IntiizeLovin_QZ::~IntiizeLovin_QZ() {
    if (instance == this) instance = nullptr;
}

std::string IntiizeLovin_QZ::interUnit() const { return ids() ? ids()->LovinInter : ""; }
std::string IntiizeLovin_QZ::rewardedUnit() const { return ids() ? ids()->LovinRewarded : ""; }

void IntiizeLovin_QZ::CallAds() {
    client_->start(AssignAdIds_QZ::_lovinid, AdsInitilizer::PersonlizedAds, familyFlag(), [this] {
        log("MAX SDK Initialized");
        LoadInterstitialAd();
        LoadRewardedAd();
    });
}

void IntiizeLovin_QZ::LoadInterstitialAd() { client_->load(AdFormat::Interstitial, interUnit()); }
bool IntiizeLovin_QZ::HasInterstitalAd() { return client_->isReady(AdFormat::Interstitial, interUnit()); }
void IntiizeLovin_QZ::LoadRewardedAd() { client_->load(AdFormat::Rewarded, rewardedUnit()); }
bool IntiizeLovin_QZ::HasRewardedAd() { return client_->isReady(AdFormat::Rewarded, rewardedUnit()); }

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
    client_->show(AdFormat::Interstitial, interUnit());
}

void IntiizeLovin_QZ::ShowRewardedAd() {
    if (!HasRewardedAd()) return log("Ad not ready");
    muteForAd();
    report(AdType::Rewarded, AdAction::Show);
    client_->show(AdFormat::Rewarded, rewardedUnit());
}

void IntiizeLovin_QZ::onEvent(const AdEvent& e) {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    if (e.format == AdFormat::Interstitial) {
        switch (e.kind) {
            case AdEventKind::Loaded:
                log("Interstitial loaded");
                report(AdType::Interstitial, AdAction::Loaded);
                interstitialRetryAttempt = 0;
                break;
            case AdEventKind::FailedToLoad: {
                log(e.unit + "InterstitialAdUnitId");
                log("Interstitial failed to load with error code: " + e.error);
                restoreVolume();
                ++interstitialRetryAttempt;
                double delay = std::pow(2.0, interstitialRetryAttempt);
                record("AppLovin", "retry", {{"format", "interstitial"}, {"after", delay}});
                invokeAfter(delay, [this] { LoadInterstitialAd(); });
                break;
            }
            case AdEventKind::FailedToShow:
                // Restores the volume: a display failure after the mute would leave the game silent.
                log("Interstitial failed to display with error code: " + e.error);
                restoreVolume();
                LoadInterstitialAd();
                break;
            case AdEventKind::Closed:
                host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "Applovin", "AL");
                restoreVolume();
                log("Interstitial dismissed");
                // An item waiting for an interstitial opens when this one is over, as with the other networks.
                adslots::send(adslots::interstitial, "AdWatched");
                LoadInterstitialAd();
                break;
            case AdEventKind::Clicked:
                report(AdType::Interstitial, AdAction::Clicked);
                host::GameAnalytics::addAdEvent(A::Clicked, T::Interstitial, "Applovin", "AL");
                log("Ad clicked");
                break;
            default: break;
        }
    } else if (e.format == AdFormat::Rewarded) {
        switch (e.kind) {
            case AdEventKind::Loaded:
                report(AdType::Rewarded, AdAction::Loaded);
                log("Rewarded ad loaded");
                rewardedRetryAttempt = 0;
                break;
            case AdEventKind::FailedToLoad: {
                log("Rewarded ad failed to load with error code: " + e.error);
                ++rewardedRetryAttempt;
                double delay = std::pow(2.0, rewardedRetryAttempt);
                record("AppLovin", "retry", {{"format", "rewarded"}, {"after", delay}});
                invokeAfter(delay, [this] { LoadRewardedAd(); });
                break;
            }
            case AdEventKind::FailedToShow:
                log("Rewarded ad failed to display with error code: " + e.error);
                restoreVolume();
                LoadRewardedAd();
                break;
            case AdEventKind::Shown:
                LoadRewardedAd();  // the next video loads while this one plays
                log("Rewarded ad displayed");
                break;
            case AdEventKind::Clicked:
                host::GameAnalytics::addAdEvent(A::Clicked, T::RewardedVideo, "Applovin", "AL");
                report(AdType::Rewarded, AdAction::Clicked);
                log("Rewarded ad clicked" + e.unit);
                break;
            case AdEventKind::Closed:
                restoreVolume();
                log("Rewarded ad dismissed");
                LoadRewardedAd();
                break;
            case AdEventKind::RewardEarned:
                host::GameAnalytics::addAdEvent(A::RewardReceived, T::RewardedVideo, "Applovin", "AL");
                restoreVolume();
                log("Rewarded ad received reward");
                adslots::send(adslots::rewarded, "VideoWatches");
                break;
            default: break;
        }
    }
}

// ------------------------------------------------------- ironSource ---

InitializeIronSource_QZ* InitializeIronSource_QZ::instance = nullptr;
namespace {
const char* const kIronInter = "DefaultInterstitial";
const char* const kIronRewarded = "DefaultRewardedVideo";
void zlog(const std::string& text) { log("zelto-script: " + text); }
}  // namespace

InitializeIronSource_QZ::InitializeIronSource_QZ() : AdAdapter("ironsource") { instance = this; }
InitializeIronSource_QZ::~InitializeIronSource_QZ() {
    if (instance == this) instance = nullptr;
}

void InitializeIronSource_QZ::CallAds() {
    client_->start(ids() ? ids()->ironSourceID : "", AdsInitilizer::PersonlizedAds, familyFlag(), [this] {
        started_ = true;
        keepRewardedAvailable(0);
    });
    LoadIronInter();
}

// The network keeps a rewarded video available by itself and reports each
// change of availability; a failed load tries again after 30 s.
void InitializeIronSource_QZ::keepRewardedAvailable(double after) {
    if (after <= 0)
        client_->load(AdFormat::Rewarded, kIronRewarded);
    else
        invokeAfter(after, [this] { client_->load(AdFormat::Rewarded, kIronRewarded); });
}

void InitializeIronSource_QZ::LoadIronInter() { client_->load(AdFormat::Interstitial, kIronInter); }
bool InitializeIronSource_QZ::HasIronSourceInter() { return client_->isReady(AdFormat::Interstitial, kIronInter); }
bool InitializeIronSource_QZ::HasIronSourceRewarded() { return client_->isReady(AdFormat::Rewarded, kIronRewarded); }

void InitializeIronSource_QZ::ShowIronInter() {
    if (!HasIronSourceInter()) return zlog("IronSource.Agent.isInterstitialReady - False");
    report(AdType::Interstitial, AdAction::Show);
    client_->show(AdFormat::Interstitial, kIronInter);
}

void InitializeIronSource_QZ::ShowIronRewarded() {
    if (!HasIronSourceRewarded()) return zlog("IronSource.Agent.isRewardedVideoAvailable - False");
    report(AdType::Rewarded, AdAction::Show);
    client_->show(AdFormat::Rewarded, kIronRewarded);
}

void InitializeIronSource_QZ::onEvent(const AdEvent& e) {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    if (e.format == AdFormat::Rewarded) {
        switch (e.kind) {
            case AdEventKind::AvailabilityChanged:
                zlog(std::string("I got RewardedVideoAvailabilityChangedEvent, value = ") +
                     (e.available ? "True" : "False"));
                if (e.available) report(AdType::Rewarded, AdAction::Loaded);
                break;
            case AdEventKind::FailedToLoad: keepRewardedAvailable(30); break;
            case AdEventKind::Shown:
                zlog("I got RewardedVideoAdOpenedEvent");
                host::GameAnalytics::addAdEvent(A::Show, T::RewardedVideo, "IronSource", "IS");
                zlog("I got RewardedVideoAdStartedEvent");
                break;
            case AdEventKind::RewardEarned:
                zlog("I got RewardedVideoAdEndedEvent");
                zlog("I got RewardedVideoAdRewardedEvent, amount = " + std::to_string(int(e.rewardAmount)) +
                     " name = " + e.rewardType);
                break;
            case AdEventKind::Closed:
                host::GameAnalytics::addAdEvent(A::RewardReceived, T::RewardedVideo, "IronSource", "IS");
                zlog("I got RewardedVideoAdClosedEvent");
                adslots::send(adslots::rewarded, "VideoWatches");
                keepRewardedAvailable(0);
                break;
            case AdEventKind::FailedToShow:
                zlog("I got RewardedVideoAdShowFailedEvent, code :  1, description : " + e.error);
                break;
            case AdEventKind::Clicked:
                report(AdType::Rewarded, AdAction::Clicked);
                zlog("I got RewardedVideoAdClickedEvent, name = reward");
                break;
            default: break;
        }
    } else if (e.format == AdFormat::Interstitial) {
        switch (e.kind) {
            case AdEventKind::Loaded:
                report(AdType::Interstitial, AdAction::Loaded);
                zlog("I got InterstitialAdReadyEvent");
                break;
            case AdEventKind::FailedToLoad:
                host::GameAnalytics::addAdEvent(A::FailedShow, T::Interstitial, "IronSource", "IS");
                zlog("I got InterstitialAdLoadFailedEvent, code: 1, description : " + e.error);
                break;
            case AdEventKind::Shown:
                zlog("I got InterstitialAdOpenedEvent");
                zlog("I got InterstitialAdShowSucceededEvent");
                break;
            case AdEventKind::FailedToShow:
                zlog("I got InterstitialAdShowFailedEvent, code :  1, description : " + e.error);
                break;
            case AdEventKind::Clicked:
                report(AdType::Interstitial, AdAction::Clicked);
                zlog("I got InterstitialAdClickedEvent");
                break;
            case AdEventKind::Closed:
                host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "IronSource", "IS");
                adslots::send(adslots::interstitial, "AdWatched");
                LoadIronInter();
                zlog("I got InterstitialAdClosedEvent");
                break;
            default: break;
        }
    }
}

// --------------------------------------------------- vendor network ---

IntitializeZeltoAds_QZ* IntitializeZeltoAds_QZ::instance = nullptr;
std::function<void()> IntitializeZeltoAds_QZ::OnRewardedAdFinished;
std::function<void()> IntitializeZeltoAds_QZ::OnVideoAdFinished;

IntitializeZeltoAds_QZ::IntitializeZeltoAds_QZ() : AdAdapter("zelto") { instance = this; }
IntitializeZeltoAds_QZ::~IntitializeZeltoAds_QZ() {
    if (instance == this) instance = nullptr;
}

void IntitializeZeltoAds_QZ::CallAds() {
    client_->start(ids() ? ids()->zeltoId : "", AdsInitilizer::PersonlizedAds, familyFlag());
    client_->load(AdFormat::Rewarded, myPlacementIdRewarded);
    client_->load(AdFormat::Interstitial, myPlacementIdVideo);
    IsInitialized = true;
}

bool IntitializeZeltoAds_QZ::HasVideoAd() { return IsInitialized && IsVideoAdLoaded; }

bool IntitializeZeltoAds_QZ::HasRewardedVideoAd() {
    if (!IsInitialized) return false;
    if (IsRewardedLoaded) return true;
    client_->load(AdFormat::Rewarded, myPlacementIdRewarded);
    return IsRewardedLoaded;
}

void IntitializeZeltoAds_QZ::ShowInterstitialAd() {
    if (client_->isReady(AdFormat::Interstitial, myPlacementIdVideo)) {
        report(AdType::Interstitial, AdAction::Show);
        client_->show(AdFormat::Interstitial, myPlacementIdVideo);
    } else {
        client_->load(AdFormat::Interstitial, myPlacementIdVideo);
        log("Interstitial ad not ready at the moment! Please try again later!");
    }
}

void IntitializeZeltoAds_QZ::ShowRewardedVideo() {
    if (client_->isReady(AdFormat::Rewarded, myPlacementIdRewarded)) {
        report(AdType::Rewarded, AdAction::Show);
        client_->show(AdFormat::Rewarded, myPlacementIdRewarded);
    } else {
        client_->load(AdFormat::Rewarded, myPlacementIdRewarded);
        log("Rewarded video is not ready at the moment! Please try again later!");
    }
}

void IntitializeZeltoAds_QZ::onEvent(const AdEvent& e) {
    using A = host::GAAdAction;
    using T = host::GAAdType;
    bool video = e.unit == myPlacementIdVideo, rewarded = e.unit == myPlacementIdRewarded;
    if (e.kind == AdEventKind::Loaded) {
        if (rewarded) {
            log("rewarded ad is ready ");
            IsRewardedLoaded = true;
            report(AdType::Rewarded, AdAction::Loaded);
        }
        if (video) {
            log("video ad is ready ");
            IsVideoAdLoaded = true;
            report(AdType::Interstitial, AdAction::Loaded);
        }
    } else if (e.kind == AdEventKind::FailedToShow) {
        engine().log.warning("The ad did not finish due to an error.");
    } else if (e.kind == AdEventKind::Closed) {
        if (!e.completed) {  // skipped
            if (!video) return;
            if (OnVideoAdFinished) OnVideoAdFinished();
            IsVideoAdLoaded = false;
            adslots::send(adslots::interstitial, "AdWatched");
            log("video ad Skipped loading it again ");
            client_->load(AdFormat::Interstitial, myPlacementIdVideo);
        } else if (rewarded) {
            host::GameAnalytics::addAdEvent(A::RewardReceived, T::RewardedVideo, "ZeltoAds", "ZA");
            if (OnRewardedAdFinished) OnRewardedAdFinished();
            IsRewardedLoaded = false;
            adslots::send(adslots::rewarded, "VideoWatches");
            log("rewasrded ad finished loading it again ");
            client_->load(AdFormat::Rewarded, myPlacementIdRewarded);
        } else if (video) {
            host::GameAnalytics::addAdEvent(A::Show, T::Interstitial, "ZeltoAds", "ZA");
            if (OnVideoAdFinished) OnVideoAdFinished();
            IsVideoAdLoaded = false;
            adslots::send(adslots::interstitial, "AdWatched");
            log("video ad finished loading it again ");
            client_->load(AdFormat::Interstitial, myPlacementIdVideo);
        }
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
    if (!adapter(n).client().hasServer()) {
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
        case Network::Zelto: a.zelto->client().load(AdFormat::Interstitial, a.zelto->myPlacementIdVideo); break;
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
    host::AdClient* on = adOnScreen();
    adcard::sync(on, on ? serverFor(on->network().c_str()).c_str() : "");
    IntitializeAdmobAds_QZ& admob = *g->admob;
    AdPosition p = ids() ? ids()->adsPosition : AdPosition::Bottom;
    bool top = p == AdPosition::Top || p == AdPosition::TopLeft || p == AdPosition::TopRight;
    adcard::syncBanner(admob.client().bannerShowing() && admob.bannerVisible && !on, top);
}

host::AdClient* adOnScreen() {
    if (!g) return nullptr;
    for (Network n : {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin})
        if (adapter(n).client().showing()) return &adapter(n).client();
    return nullptr;
}

void setChoice(std::optional<host::AdChoice> c) {
    for (Network n : {Network::AdMob, Network::IronSource, Network::Zelto, Network::AppLovin})
        adapter(n).client().setChoice(c);
}

host::AdClient* client(Network n) { return g ? &adapter(n).client() : nullptr; }

void reset() {
    adcard::reset();
    g.reset();
}

}  // namespace adnet
}  // namespace game
