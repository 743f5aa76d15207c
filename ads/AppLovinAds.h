#pragma once
// AppLovin MAX: the interstitial and the rewarded video, with retries that back off
// and the game muted while an ad plays.
#include <functional>
#include <memory>
#include <string>

#include "adclients/AdMaxClient.h"
#include "ads/AdAdapter.h"

namespace game {

class IntiizeLovin_QZ : public AdAdapter {
public:
    // The engine's adapter (AdNetworks.h), nullptr before the ad networks exist.
    static IntiizeLovin_QZ* instance();
    IntiizeLovin_QZ();
    ~IntiizeLovin_QZ() override;
    host::AdTransport& transport() override { return sdk_.transport(); }
    host::AdMaxClient& sdk() { return sdk_; }

    bool IsInitialized = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    void CallAds();
    void LoadInterstitialAd();
    bool HasInterstitialAd();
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

}  // namespace game
