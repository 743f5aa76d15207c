#pragma once
// The AppLovin MAX client: has-user-consent and age-restricted flags, an SDK
// key, an initialisation with an SDK-initialised event, and per ad unit id a
// load, is-ready and show for interstitials and rewarded ads, with MAX's own
// events (each carrying the unit id and the ad's information). No banner.
// Over the shared AdTransport; one slot per format and unit.
#include <functional>
#include <string>

#include "adclients/AdTransport.h"

namespace host {

class AdMaxClient {
public:
    AdMaxClient(WebClient* web, std::string server);
    AdTransport& transport() { return transport_; }

    void setHasUserConsent(bool consent);
    void setIsAgeRestrictedUser(bool restricted) { transport_.setFamily(restricted); }
    void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
    const std::string& sdkKey() const { return sdkKey_; }
    void initializeSdk();
    bool isInitialized() const { return transport_.isStarted(); }
    std::function<void()> onSdkInitialized;

    enum class ErrorCode { Unspecified, NoFill, NetworkError, NetworkTimeout, NotReady };
    static const char* codeName(ErrorCode c);
    struct ErrorInfo {
        ErrorCode code = ErrorCode::Unspecified;
        std::string message;
        std::string text() const;
    };
    struct AdInfo {
        std::string unit;
        std::string format;
        std::string text() const;
    };
    struct Reward {
        std::string label = "reward";
        int amount = 1;
    };

    void loadInterstitial(const std::string& unit);
    bool isInterstitialReady(const std::string& unit) const;
    void showInterstitial(const std::string& unit);
    void loadRewardedAd(const std::string& unit);
    bool isRewardedAdReady(const std::string& unit) const;
    void showRewardedAd(const std::string& unit);

    using Info = std::function<void(const std::string& unit, const AdInfo&)>;
    using Error = std::function<void(const std::string& unit, const ErrorInfo&)>;
    Info onInterstitialLoaded;
    Error onInterstitialLoadFailed;
    std::function<void(const std::string& unit, const ErrorInfo&, const AdInfo&)> onInterstitialDisplayFailed;
    Info onInterstitialDisplayed;
    Info onInterstitialHidden;
    Info onInterstitialClicked;
    Info onRewardedAdLoaded;
    Error onRewardedAdLoadFailed;
    std::function<void(const std::string& unit, const ErrorInfo&, const AdInfo&)> onRewardedAdDisplayFailed;
    Info onRewardedAdDisplayed;
    Info onRewardedAdClicked;
    Info onRewardedAdHidden;
    std::function<void(const std::string& unit, const Reward&, const AdInfo&)> onRewardedAdReceivedReward;

private:
    void route(const AdEvent& e);
    AdTransport transport_;
    std::string sdkKey_;
};

}  // namespace host
