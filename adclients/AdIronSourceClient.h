#pragma once
// The ironSource client: consent and metadata, an initialisation with the app
// key, one interstitial (load, is-ready, show) and a rewarded video that the
// client keeps available by itself, reporting each change of availability
// (it loads one at start, again after each show, and 30 s after a failed
// load). ironSource's own fifteen events. Over the shared AdTransport.
#include <functional>
#include <string>

#include "adclients/AdTransport.h"

namespace host {

class AdIronSourceClient {
public:
    static constexpr double kRewardedRetry = 30.0;

    AdIronSourceClient(WebClient* web, std::string server);
    AdTransport& transport() { return transport_; }

    void setConsent(bool consent);
    // "is_child_directed" "true"/"false" is the family flag; other keys are kept.
    void setMetaData(const std::string& key, const std::string& value);
    void init(const std::string& appKey);
    bool initialized() const { return transport_.isStarting() || transport_.isStarted(); }

    void loadInterstitial();
    bool isInterstitialReady() const;
    void showInterstitial();
    bool isRewardedVideoAvailable() const;
    void showRewardedVideo();

    struct Placement {
        std::string name = "DefaultRewardedVideo";
        std::string rewardName = "reward";
        int rewardAmount = 1;
    };
    struct Error {
        int code = 0;  // 1 network, 2 no fill, 3 not ready, 4 another ad on screen
        std::string description;
    };

    std::function<void(bool available)> onRewardedVideoAvailabilityChanged;
    std::function<void()> onRewardedVideoAdOpened;
    std::function<void(const Placement&)> onRewardedVideoAdRewarded;
    std::function<void()> onRewardedVideoAdClosed;
    std::function<void()> onRewardedVideoAdStarted;
    std::function<void()> onRewardedVideoAdEnded;
    std::function<void(const Error&)> onRewardedVideoAdShowFailed;
    std::function<void(const Placement&)> onRewardedVideoAdClicked;
    std::function<void()> onInterstitialAdReady;
    std::function<void(const Error&)> onInterstitialAdLoadFailed;
    std::function<void()> onInterstitialAdShowSucceeded;
    std::function<void(const Error&)> onInterstitialAdShowFailed;
    std::function<void()> onInterstitialAdClicked;
    std::function<void()> onInterstitialAdOpened;
    std::function<void()> onInterstitialAdClosed;

    // Runs the transport and the rewarded video's retry (simulated seconds).
    void update(double dt);
    // Seconds to the rewarded video's next load (-1: none waiting).
    double rewardedRetryLeft() const { return retryLeft_; }

private:
    void route(const AdEvent& e);
    void loadRewarded();
    void setAvailable(bool available);
    AdTransport transport_;
    bool available_ = false;
    double retryLeft_ = -1;
};

}  // namespace host
