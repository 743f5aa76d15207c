#pragma once
// The four ad networks' adapters, each on its own network's client
// (adclients/AdMobClient, AdMaxClient, AdIronSourceClient, AdZeltoClient)
// that loads from the network's configured ad server. The adapters follow
// one shape: a registered instance, CallAds() to start the network with the
// consent flag (AdsInitilizer.PersonlizedAds) and the family flag
// (IsForFamily), per format an availability query, a show and a load, and
// handlers for the client's events that report ad events, send GameAnalytics
// ad events, send the named messages "VideoWatches", "RewardedVideoFailed"
// and "AdWatched" to the callback slots of the rewarded and interstitial
// flows, and load the next ad. Their differences are in each class.
//
// The free functions in game::adnet are what the placement chains and the
// banner calls use. Every call is also a trace line
// {"event":"ad","network":...,"call":...,"consent":...,"family":...}.
// No ad shows before consent ("PrivacyPolicy" 1) or while another is on screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adclients/AdIronSourceClient.h"
#include "adclients/AdMaxClient.h"
#include "adclients/AdMobClient.h"
#include "adclients/AdTransport.h"
#include "adclients/AdZeltoClient.h"
#include "host/core/Ref.h"

namespace host {
class Object;
}

namespace game {

// The base of the four: the delayed invocations and the realtime routine
// the adapters share; each adapter holds its own network's client.
class AdAdapter {
public:
    AdAdapter() = default;
    virtual ~AdAdapter() = default;
    AdAdapter(const AdAdapter&) = delete;
    AdAdapter& operator=(const AdAdapter&) = delete;
    // The shared transport under the network's client (the ad on screen, the choice).
    virtual host::AdTransport& transport() = 0;
    // Runs the delayed invocations that are due (scaled seconds) and plays the ad on screen.
    void update(double dt, double realDt);
    // Invocations waiting, as seconds left (for tests and the trace).
    std::vector<double> pendingDelays() const;

protected:
    // Runs the network's client by `dt` simulated seconds.
    virtual void updateClient(double dt) { transport().update(dt); }
    void invokeAfter(double seconds, std::function<void()> fn);
    // Runs `routine` every `period` seconds of real time while it answers true.
    void everyRealSeconds(double period, std::function<bool()> routine);
    struct Delayed {
        double left;
        std::function<void()> fn;
    };
    std::vector<Delayed> delayed_;
    double realPeriod_ = 1.0;
    double realRepeat_ = -1;             // real seconds to the next run of a realtime routine
    std::function<bool()> realRoutine_;  // runs each period of real time while it answers true
};

class IntitializeAdmobAds_QZ : public AdAdapter {
public:
    static IntitializeAdmobAds_QZ* _instance;
    IntitializeAdmobAds_QZ();
    ~IntitializeAdmobAds_QZ() override;
    host::AdTransport& transport() override { return sdk_.transport(); }
    host::AdMobClient& sdk() { return sdk_; }

    bool IsInitialized = false;
    bool bannerView = false;  // a banner view exists (never cleared)
    bool bannerVisible = false;
    bool bannerDestroyed = false;
    int interstitialLoads = 0, rewardedLoads = 0;

    void CallAds();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void DestoryBanner();
    void RequestAdmobInterstitial();
    bool HasAdmobInterstialAvaible();
    void ShowAdmobInterstialAd();
    void CallRewardBasedVideo();
    void LoadRewardBasedVideo() { CallRewardBasedVideo(); }
    bool HasRewardedAvaiable();
    void ShowRewardedAds();

    // The banner on show (for the strip).
    const host::AdMobClient::BannerView* shownBanner() const { return sdk_.bannerOnShow(); }

private:
    void RequestForFamily();
    host::AdMobClient::Request loadRequest() const;
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLoadedIntersital();
    void HandleOnAdFailedToLoadIntersital(const std::string& error);
    void HandleOnAdOpenedIntersital();
    void HandleOnAdClosedIntersital();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& error);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoRewarded(const host::AdMobClient::Reward& reward);
    void HandleRewardBasedVideoClosed();

    host::AdMobClient sdk_;  // before the ads it makes
    std::shared_ptr<host::AdMobClient::BannerView> bannerView_;
    std::shared_ptr<host::AdMobClient::InterstitialAd> interstitial_;
    std::shared_ptr<host::AdMobClient::RewardedAd> rewardBasedVideo_;
};

class IntiizeLovin_QZ : public AdAdapter {
public:
    static IntiizeLovin_QZ* instance;
    IntiizeLovin_QZ();
    ~IntiizeLovin_QZ() override;
    host::AdTransport& transport() override { return sdk_.transport(); }
    host::AdMaxClient& sdk() { return sdk_; }

    bool IsInitialized = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    void CallAds();
    void LoadInterstitialAd();
    bool HasInterstitalAd();
    void ShowInterstitialAd();
    void LoadRewardedAd();
    bool HasRewardedAd();
    void ShowRewardedAd();

private:
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void muteForAd();
    void restoreVolume();
    std::string interUnit() const;
    std::string rewardedUnit() const;
    host::AdMaxClient sdk_;
};

class InitializeIronSource_QZ : public AdAdapter {
public:
    static InitializeIronSource_QZ* instance;
    InitializeIronSource_QZ();
    ~InitializeIronSource_QZ() override;
    host::AdTransport& transport() override { return sdk_.transport(); }
    host::AdIronSourceClient& sdk() { return sdk_; }

    void CallAds();
    void LoadIronInter();
    bool HasIronSourceInter();
    void ShowIronInter();
    bool HasIronSourceRewarded();
    void ShowIronRewarded();

protected:
    void updateClient(double dt) override { sdk_.update(dt); }

private:
    void subscribe();
    host::AdIronSourceClient sdk_;
};

class IntitializeZeltoAds_QZ : public AdAdapter, private host::AdZeltoClient::Listener {
public:
    using BannerPosition = host::AdZeltoClient::BannerPosition;
    static IntitializeZeltoAds_QZ* instance;
    IntitializeZeltoAds_QZ();
    ~IntitializeZeltoAds_QZ() override;
    host::AdTransport& transport() override { return sdk_.transport(); }
    host::AdZeltoClient& sdk() { return sdk_; }

    BannerPosition bannerPosition = BannerPosition::BOTTOM_CENTER;
    std::string myPlacementIdRewarded = "rewardedVideo";
    std::string myPlacementIdVideo = "video";
    std::string mybannerPlacement = "bannerPlacement";
    bool IsRewardedLoaded = false;
    bool IsVideoAdLoaded = false;
    bool IsBannerLoaded = false;
    bool IsInitialized = false;
    // Raised when a rewarded video finished / a "video" finished or was skipped.
    static std::function<void()> OnRewardedAdFinished;
    static std::function<void()> OnVideoAdFinished;

    void CallAds();
    bool HasVideoAd();
    void ShowInterstitialAd();
    bool HasRewardedVideoAd();
    void ShowRewardedVideo();
    // The banner (no caller in the game; the test panels may use it).
    void ShowBannerWithPlace(BannerPosition ad);
    void HideBanner();
    void ShowBannerAd();
    bool HasBannerAd();

private:
    void onReady(const std::string& placement) override;
    void onFinished(const std::string& placement, host::AdZeltoClient::Result result) override;
    void onError(const std::string&) override {}
    void onStarted(const std::string&) override {}
    host::AdZeltoClient sdk_;
};

// The callback slots of the rewarded and interstitial flows: the scene
// objects that wait for "VideoWatches" / "RewardedVideoFailed" and "AdWatched".
namespace adslots {
extern host::Ref<host::Object> rewarded;      // WatchRewardedVideoAd_QZ.callBackObject
extern host::Ref<host::Object> interstitial;  // InterstitialBasedItemsUnlocking_QZ.callBackObjectForInter
// Sends `message` to the slot's object when it is live; false otherwise.
bool send(host::Ref<host::Object>& slot, const char* message);
}  // namespace adslots

namespace adnet {

enum class Network { AdMob, IronSource, Zelto, AppLovin };
const char* nameOf(Network n);

// Starts a network (its adapter's CallAds).
void start(Network n);
bool started(Network n);

bool hasInterstitial(Network n);
void showInterstitial(Network n);
void loadInterstitial(Network n);
bool hasRewarded(Network n);
void showRewarded(Network n);

// The AdMob banner view.
bool bannerExists();
bool bannerVisible();
void requestBanner();  // creates, loads and shows one (replacing a held one)
void showBanner();
void hideBanner();
void destroyBanner();

// A short toast message (recorded and shown).
void toast(const std::string& text);

// Plays the ad on screen and runs the adapters' delayed invocations; the ad
// configuration's persistent object calls it every frame.
void update(double dt, double realDt);
// The ad on screen, if any (its network's transport).
host::AdTransport* adOnScreen();
// The viewer's choice for the ads to come (scenario `ad watch|skip|close`).
void setChoice(std::optional<host::AdChoice> c);
// The network's transport, once the adapters exist (nullptr before).
host::AdTransport* transport(Network n);

// Forgets every network's state (a new process; tests).
void reset();

}  // namespace adnet
}  // namespace game
