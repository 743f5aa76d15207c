#pragma once
// The vendor network: the interstitial ("video"), the rewarded video and the
// banner as placements of the vendor client.
#include <functional>
#include <memory>
#include <string>

#include "adclients/AdZeltoClient.h"
#include "ads/AdAdapter.h"

namespace game {

class IntitializeZeltoAds_QZ : public AdAdapter, private host::AdZeltoClient::Listener {
public:
    using BannerPosition = host::AdZeltoClient::BannerPosition;
    // The engine's adapter (AdNetworks.h), nullptr before the ad networks exist.
    static IntitializeZeltoAds_QZ* instance();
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
    std::function<void()> OnRewardedAdFinished;
    std::function<void()> OnVideoAdFinished;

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

}  // namespace game
