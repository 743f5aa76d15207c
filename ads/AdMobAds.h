#pragma once
// AdMob: the banner, the interstitial and the rewarded video on the AdMob client.
#include <functional>
#include <memory>
#include <string>

#include "adclients/AdMobClient.h"
#include "ads/AdAdapter.h"

namespace game {

class IntitializeAdmobAds_QZ : public AdAdapter {
public:
    // The engine's adapter (AdNetworks.h), nullptr before the ad networks exist.
    static IntitializeAdmobAds_QZ* instance();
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
    void DestroyBanner();
    void RequestAdmobInterstitial();
    bool HasAdmobInterstitialAvailable();
    void ShowAdmobInterstitialAd();
    void CallRewardBasedVideo();
    void LoadRewardBasedVideo() { CallRewardBasedVideo(); }
    bool HasRewardedAvailable();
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
    void HandleOnAdLoadedInterstitial();
    void HandleOnAdFailedToLoadInterstitial(const std::string& error);
    void HandleOnAdOpenedInterstitial();
    void HandleOnAdClosedInterstitial();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& error);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoRewarded(const host::AdMobClient::Reward& reward);
    void HandleRewardBasedVideoClosed();

    bool rewardPaid_ = false;  // the video on show has earned its reward
    host::AdMobClient sdk_;    // before the ads it makes
    std::shared_ptr<host::AdMobClient::BannerView> bannerView_;
    std::shared_ptr<host::AdMobClient::InterstitialAd> interstitial_;
    std::shared_ptr<host::AdMobClient::RewardedAd> rewardBasedVideo_;
};

}  // namespace game
